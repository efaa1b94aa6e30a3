// How test failures print the typed vocabulary: a piece kind by its name, a phase by its name.
#pragma once

#include <ostream>

#include "chess/game.h"
#include "chess/pieces.h"

inline void PrintTo(PieceKind kind, std::ostream* out) {
    *out << pieceKindName(kind);
}

inline void PrintTo(Phase phase, std::ostream* out) {
    static const char* const kNames[] = {
        "AwaitMove",  "CaptureReach", "CaptureGlow", "CaptureBurst", "MoveAnimation",
        "MateTopple", "MateGlow",     "MateBurst",   "FadeOut",      "FadeIn"};
    *out << kNames[static_cast<int>(phase)];
}

inline std::ostream& operator<<(std::ostream& out, PieceKind kind) {
    PrintTo(kind, &out);
    return out;
}

inline std::ostream& operator<<(std::ostream& out, Phase phase) {
    PrintTo(phase, &out);
    return out;
}
