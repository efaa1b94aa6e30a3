// One case of the PGN reader's fuzzing, shared by the fuzz target and the regression test that
// replays what it found: any bytes, read whole and in pieces of a size the first byte picks,
// must give the same games; every game it accepts must be legal move by move, end in mate
// exactly when its final position is mate, carry UTF-8 texts, and read back alike from its
// offset. The same bytes read as a FEN text must give a position whose moves keep it sound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "chess/pgn_reader.h"

namespace pgn_reader_case {

inline std::vector<PgnGameEnd> readGames(std::string_view text, size_t piece) {
    PgnReader reader;
    reader.KeepMoves = true;
    std::vector<PgnGameEnd> games;
    std::optional<PgnGameEnd> ended;
    while (!text.empty()) {
        std::string_view part = text.substr(0, piece);
        while (!part.empty()) {
            const size_t read = readPgnBytes(reader, part, ended);
            part.remove_prefix(read);
            text.remove_prefix(read);
            if (ended) games.push_back(*ended);
        }
    }
    if (std::optional<PgnGameEnd> last = endPgnBytes(reader)) games.push_back(*last);
    return games;
}

// The first game read from the offset, as a game is read back from its place in a file.
inline std::optional<PgnGameEnd> readBack(std::string_view text, uint64_t offset) {
    PgnReader reader;
    reader.KeepMoves = true;
    reader.Offset = offset;
    std::string_view rest = text.substr(offset);
    std::optional<PgnGameEnd> ended;
    while (!rest.empty() && !ended)
        rest.remove_prefix(readPgnBytes(reader, rest, ended));
    if (!ended) ended = endPgnBytes(reader);
    return ended;
}

inline bool sameGame(const PgnGameEnd& a, const PgnGameEnd& b) {
    if (a.Offset != b.Offset || a.Skip != b.Skip || a.Game.has_value() != b.Game.has_value())
        return false;
    if (!a.Game) return true;
    const PlayableGame& x = *a.Game;
    const PlayableGame& y = *b.Game;
    return x.White == y.White && x.Black == y.Black && x.Year == y.Year && x.Event == y.Event &&
           x.Place == y.Place && x.Result == y.Result && x.Mate == y.Mate && x.Moves == y.Moves;
}

// Empty when the game is sound, else what is wrong.
inline std::string gameFault(const PlayableGame& g) {
    for (const std::string* text : {&g.White, &g.Black, &g.Event, &g.Place}) {
        if (!isUtf8(*text)) return "a title text is not UTF-8";
    }
    if (!g.Year.empty() && g.Year.size() != 4) return "year " + g.Year;
    if (g.Result != "1-0" && g.Result != "0-1" && g.Result != "1/2-1/2" && g.Result != "*")
        return "result " + g.Result;
    if (g.Moves.empty()) return "a game without moves";
    ChessPosition p = startingPosition();
    for (const std::string& text : g.Moves) {
        if (text.size() < 4 || text.size() > 5) return "move text " + text;
        const int from = (text[1] - '1') * 8 + (text[0] - 'a');
        const int to = (text[3] - '1') * 8 + (text[2] - 'a');
        MoveList legal;
        legalMoves(p, legal);
        const LegalMove* found = nullptr;
        for (const LegalMove& m : legal) {
            if (m.From == from && m.To == to && coordinateText(m) == text) found = &m;
        }
        if (!found) return "move " + text + " is not legal";
        playMove(p, *found);
    }
    if (isCheckmate(p) != g.Mate) return "mate flag differs from the board";
    return "";
}

// Empty when the position is sound: no square held twice, one king a side.
inline std::string positionFault(const ChessPosition& p) {
    Bitboard kinds = 0;
    for (Bitboard b : p.Kinds) {
        if (kinds & b) return "a square holds two kinds";
        kinds |= b;
    }
    if (p.Sides[0] & p.Sides[1]) return "a square holds two sides";
    if (kinds != (p.Sides[0] | p.Sides[1])) return "kinds and sides disagree";
    for (Bitboard side : p.Sides) {
        if (__builtin_popcountll(side & p.Kinds[static_cast<int>(PieceKind::King)]) != 1)
            return "a side without its one king";
    }
    return "";
}

inline std::string runPgnReaderCase(const uint8_t* data, size_t size) {
    if (size == 0) return "";
    const size_t piece = 1 + data[0] % 64;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<PgnGameEnd> whole = readGames(text, std::string_view::npos);
    const std::vector<PgnGameEnd> pieces = readGames(text, piece);
    if (whole.size() != pieces.size()) return "pieces give another number of games";
    for (size_t i = 0; i < whole.size(); ++i) {
        if (!sameGame(whole[i], pieces[i])) return "pieces give another game";
        if (!isUtf8(whole[i].Skip)) return "a reason is not UTF-8";
        if (i > 0 && whole[i].Offset <= whole[i - 1].Offset) return "offsets do not grow";
        if (whole[i].Offset > text.size()) return "offset past the end";
        if (!whole[i].Game) continue;
        const std::string fault = gameFault(*whole[i].Game);
        if (!fault.empty()) return fault;
        const std::optional<PgnGameEnd> back = readBack(text, whole[i].Offset);
        if (!back || !back->Game || back->Game->Moves != whole[i].Game->Moves)
            return "a game reads back otherwise from its offset";
    }
    if (std::optional<ChessPosition> p = readFen(text)) {
        std::string fault = positionFault(*p);
        MoveList moves;
        legalMoves(*p, moves);
        for (const LegalMove& m : moves) {
            ChessPosition next = *p;
            playMove(next, m);
            if (fault.empty()) fault = positionFault(next);
            if (fault.empty() && kingInCheck(next, p->WhiteToMove)) fault = "a move into check";
        }
        if (!fault.empty()) return "FEN " + std::string(text) + ": " + fault;
    }
    return "";
}

}  // namespace pgn_reader_case
