/*
 * Lays out and times the rows of captured pieces beside the board. A capture is the one event that
 * changes a row: it appends an entry, computes every slot again and stores the start and end of
 * each slide. Nothing is advanced per frame; position and opacity are worked out from those stored
 * values and the scene time passed in.
 */
#include "chess/gallery.h"

#include "geometry/scalar.h"

namespace {

constexpr double kRowDistance = 5.25;  // each row stands behind its own edge of the board
constexpr double kDisplayHeight = 0.02;
constexpr double kSlotMargin = 0.18;  // added to every scaled piece width
constexpr double kSlotGap = 0.1;      // between neighbouring slots
constexpr double kSlideSec = 0.42;
constexpr double kFadeInSec = 0.42;
constexpr double kUnmeasuredWidth = 0.5;

double pieceWidth(const PieceWidths& widths, PieceKind kind) {
    auto it = widths.find(kind);
    return it == widths.end() ? kUnmeasuredWidth : it->second;
}

}  // namespace

double capturedRowY(bool byWhite) {
    return byWhite ? -kRowDistance : kRowDistance;
}

double capturedPieceScaleFactor(const Settings& s) {
    return clamp(s.CapturedPieceScale / 100.0, 0.1, 1);
}

double capturedDisplayAlpha(const CapturedPieceDisplay& entry, double sceneTime) {
    // A start of 0 or less means no fade: the entry is fully opaque at once.
    if (entry.FadeInStart <= 0) return 1;
    return smoother(clamp((sceneTime - entry.FadeInStart) / kFadeInSec, 0, 1));
}

double smoothstep01(double x) {
    const double v = clamp(x, 0, 1);
    return v * v * (3 - 2 * v);
}

std::vector<double> capturedRowLayoutXs(const CapturedRow& list, const PieceWidths& widths,
                                        const Settings& s) {
    const double scale = capturedPieceScaleFactor(s);
    std::vector<double> slots;
    slots.reserve(list.size());
    double total = 0;
    for (const CapturedPieceDisplay& entry : list) {
        slots.push_back(pieceWidth(widths, entry.Kind) * scale + kSlotMargin);
        total += slots.back();
    }
    // The guard matters because size() is unsigned: 0 - 1 would wrap to a huge gap count.
    if (!list.empty()) total += kSlotGap * (list.size() - 1);

    std::vector<double> xs;
    xs.reserve(list.size());
    // Two pieces 0.5 wide at scale 1 get slots of 0.68 and a total of 1.46, so x starts at -0.73
    // and the centres fall at -0.39 and 0.39.
    double x = -total / 2;
    for (double w : slots) {
        xs.push_back(x + w / 2);
        x += w + kSlotGap;
    }
    return xs;
}

double capturedDisplayX(const CapturedPieceDisplay& entry, double sceneTime) {
    if (entry.AnimStart <= 0) return entry.AnimToX;
    const double d = smoother(clamp((sceneTime - entry.AnimStart) / kSlideSec, 0, 1));
    return entry.AnimFromX + d * (entry.AnimToX - entry.AnimFromX);
}

void recordCapturedPiece(CapturedRow& row, const PieceInstance& piece, bool capturedByWhite,
                         double sceneTime, const PieceWidths& widths, const Settings& s) {
    // Must run before AnimStart and AnimToX are overwritten, since the current x is derived from
    // them. A capture during a slide then continues from where each piece is seen, without a jump.
    for (CapturedPieceDisplay& entry : row)
        entry.AnimFromX = capturedDisplayX(entry, sceneTime);

    CapturedPieceDisplay added{piece.Mesh, piece.White, piece.Kind, piece.Rot, capturedByWhite,
                               0,          0,           0,          sceneTime};
    row.push_back(added);

    const std::vector<double> xs = capturedRowLayoutXs(row, widths, s);
    for (size_t i = 0; i < row.size(); ++i) {
        row[i].AnimStart = sceneTime;
        row[i].AnimToX = xs[i];
    }
    // The new entry starts at its own target, so it fades in without sliding.
    row.back().AnimFromX = xs.back();
}

CapturedPieceTransform capturedPieceTransform(const CapturedRow& list, int index, bool byWhite,
                                              double sceneTime) {
    const double y = capturedRowY(byWhite);
    if (index < 0 || index >= static_cast<int>(list.size())) return {0, y, kDisplayHeight, kPi};
    const CapturedPieceDisplay& entry = list[index];
    return {capturedDisplayX(entry, sceneTime), y, kDisplayHeight, kPi + entry.Rot};
}
