// pgn_corpus: writes a PGN file of about the size asked for, of games as exports from clubs,
// databases and online sites hold them, for the PGN reader's benchmark: the built-in library's
// games in standard algebraic notation under tags of their own; games of random legal moves, some
// with the clock and evaluation comments online sites write after every move, some with NAGs,
// annotations and variations; and one game in a hundred with an illegal move, which a reader skips.
//
//   pgn_corpus OUT.pgn MEGABYTES [SEED]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "chess/library.h"
#include "chess/position.h"

namespace {

constexpr int kLineWidth = 80;
constexpr int kShortestRandomGame = 30;  // half-moves
constexpr int kLongestRandomGame = 160;
constexpr int kBrokenGameEvery = 100;

using Random = std::mt19937_64;

// A number from 0 to n - 1. n must be above zero, since it is the divisor.
int below(Random& random, int n) {
    return static_cast<int>(random() % static_cast<uint64_t>(n));
}

char upperLetter(PieceKind kind) {
    return static_cast<char>(pieceKindLetter(kind) - 'a' + 'A');
}

// Squares count from a1 along each rank: 28 gives 28 % 8 = 4 and 28 / 8 = 3, so "e4".
std::string squareName(int square) {
    return {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
}

// The move in standard algebraic notation, with its check or mate mark.
std::string sanText(const ChessPosition& p, const LegalMove& m) {
    std::string text;
    const int fileStep = m.To % 8 - m.From % 8;
    // Only castling moves a king two files, and the sign of the step tells the side: e1 to g1 is
    // +2, "O-O".
    if (m.Mover == PieceKind::King && (fileStep == 2 || fileStep == -2)) {
        text = fileStep > 0 ? "O-O" : "O-O-O";
    } else {
        // The square a pawn enters en passant is empty, so looking for a piece there would miss
        // that capture.
        const bool capture =
            pieceOn(p, m.To).has_value() || (m.Mover == PieceKind::Pawn && m.To == p.EnPassant);
        if (m.Mover == PieceKind::Pawn) {
            if (capture) text += static_cast<char>('a' + m.From % 8);
        } else {
            text += upperLetter(m.Mover);
            MoveList all;
            legalMoves(p, all);
            bool other = false, sameFile = false, sameRank = false;
            for (const LegalMove& o : all) {
                // Only legal moves are compared, so a pinned piece that could otherwise reach the
                // square adds no distinguishing letter.
                if (o.Mover != m.Mover || o.To != m.To || o.From == m.From) continue;
                other = true;
                sameFile = sameFile || o.From % 8 == m.From % 8;
                sameRank = sameRank || o.From / 8 == m.From / 8;
            }
            // The file is enough unless a rival stands on it; then the rank is used, and both when
            // one rival shares the file and another the rank. Knights on b1 and f3 give "Nbd2";
            // rooks on a1 and a5 give "R1a3".
            if (other && (!sameFile || sameRank)) text += static_cast<char>('a' + m.From % 8);
            if (other && sameFile) text += static_cast<char>('1' + m.From / 8);
        }
        if (capture) text += 'x';
        text += squareName(m.To);
        if (m.Promotion) text += std::string("=") + upperLetter(*m.Promotion);
    }
    // Check is judged on a copy with the move played, where the side to move is the opponent. Mate
    // is tested first because a mated king is in check too.
    ChessPosition after = p;
    playMove(after, m);
    if (isCheckmate(after)) {
        text += '#';
    } else if (kingInCheck(after, after.WhiteToMove)) {
        text += '+';
    }
    return text;
}

// Move text under construction, wrapped at kLineWidth.
struct MoveText {
    std::string Text;
    int Column = 0;

    void add(const std::string& word) {
        // The 1 is the space before the word: at column 77 a two-letter word ends at 80 and fits,
        // at 78 it starts a new line. A comment passed as one word is never split, so one longer
        // than the limit overruns its line.
        if (Column > 0 && Column + 1 + static_cast<int>(word.size()) > kLineWidth) {
            Text += '\n';
            Column = 0;
        } else if (Column > 0) {
            Text += ' ';
            ++Column;
        }
        Text += word;
        Column += static_cast<int>(word.size());
    }
};

// The seconds left fall by one per half-move, less a random 0 to 39, so they can rise between
// moves. Ply 60 with 15 drawn leaves 105, written 0:01:45.
std::string clock(Random& random, int ply) {
    const int seconds = std::max(0, 180 - ply - below(random, 40));
    char text[48];
    std::snprintf(text, sizeof text, "{ [%%clk 0:%02d:%02d] }", seconds / 60, seconds % 60);
    return text;
}

// A score from -2.00 to 1.99. The brace stays open: the caller appends a clock comment without its
// own opening, so both share one pair of braces.
std::string evaluation(Random& random) {
    char text[48];
    std::snprintf(text, sizeof text, "{ [%%eval %.2f]", (below(random, 400) - 200) / 100.0);
    return text;
}

const char* kResults[] = {"1-0", "0-1", "1/2-1/2", "*"};

// style picks the kind of source: 0 an online game with ratings and a time control, 1 a club game
// with a named site, anything else a site of "?". randomGame passes 0 or 1, main 1 or 2 for
// library games.
std::string tags(Random& random, const std::string& white, const std::string& black,
                 const std::string& result, int style) {
    // Days stop at 28, so the date exists in every month.
    char date[16];
    std::snprintf(date, sizeof date, "%04d.%02d.%02d", 1990 + below(random, 34),
                  1 + below(random, 12), 1 + below(random, 28));
    std::string site;
    if (style == 0) {
        site = "https://lichess.org/";
        for (int i = 0; i < 8; ++i)
            site +=
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[below(random, 62)];
    } else {
        site = style == 1 ? "London ENG" : "?";
    }
    std::string t = "[Event \"" + std::string(style == 0 ? "Rated Blitz game" : "Club match") +
                    "\"]\n[Site \"" + site + "\"]\n[Date \"" + date + "\"]\n[Round \"" +
                    std::to_string(1 + below(random, 9)) + "\"]\n[White \"" + white +
                    "\"]\n[Black \"" + black + "\"]\n[Result \"" + result + "\"]\n";
    if (style == 0) {
        t += "[WhiteElo \"" + std::to_string(1200 + below(random, 1500)) + "\"]\n[BlackElo \"" +
             std::to_string(1200 + below(random, 1500)) +
             "\"]\n[TimeControl \"180+0\"]\n[Termination \"Normal\"]\n";
    }
    // The blank line ends the tag section, so the move text can follow directly.
    return t + "\n";
}

// A game of random legal moves; style 0 writes the comments of an online site after every move,
// style 1 NAGs, annotations and now and then a variation.
std::string randomGame(Random& random, int number, bool broken) {
    const int style = below(random, 2);
    // From 30 to 159 half-moves, as below leaves out its upper bound.
    const int length =
        kShortestRandomGame + below(random, kLongestRandomGame - kShortestRandomGame);
    ChessPosition p = startingPosition();
    MoveText moves;
    // -1 matches no ply, so an unbroken game never takes the branch below.
    const int brokenAt = broken ? below(random, length) : -1;
    for (int ply = 0; ply < length; ++ply) {
        MoveList legal;
        legalMoves(p, legal);
        // Mate or stalemate ends the game before its drawn length.
        if (legal.Count == 0) break;
        if (p.WhiteToMove) moves.add(std::to_string(p.FullmoveNumber) + ".");
        if (ply == brokenAt) {
            moves.add("Kd5");  // a king that cannot get there in almost every game
            // The move cannot be played on p, so the text stops here; the result is still added
            // after the loop.
            break;
        }
        const LegalMove& m = legal.Moves[below(random, legal.Count)];
        moves.add(sanText(p, m) + (style == 1 && below(random, 12) == 0 ? "!?" : ""));
        if (style == 0) {
            moves.add(below(random, 3) == 0
                          ? evaluation(random) + " " + clock(random, ply).substr(2)
                          : clock(random, ply));
        } else if (below(random, 15) == 0) {
            moves.add("$" + std::to_string(1 + below(random, 20)));
        } else if (below(random, 25) == 0 && legal.Count > 1) {
            // The variation replaces the move just written, so it must be worked out before
            // playMove changes p. It is drawn from the same list and may repeat that move.
            const LegalMove& other = legal.Moves[below(random, legal.Count)];
            moves.add("(" + std::to_string(p.FullmoveNumber) + (p.WhiteToMove ? "." : "...") + " " +
                      sanText(p, other) + " { another way })");
        }
        playMove(p, m);
        // The comment after White's move interrupts the pair, so Black's reply gets its number
        // again, as in "3...".
        if (style == 0 && !p.WhiteToMove) moves.add(std::to_string(p.FullmoveNumber) + "...");
    }
    // The result is drawn at random and need not agree with the final position.
    const std::string result = kResults[below(random, 4)];
    moves.add(result);
    const std::string white = "Player " + std::to_string(number * 2);
    const std::string black = "Player " + std::to_string(number * 2 + 1);
    return tags(random, white, black, result, style) + moves.Text + "\n\n";
}

// The built-in library's games in standard algebraic notation, their move text only.
std::vector<std::string> libraryMoveTexts() {
    // Kept in the order of historicalGames(), because main uses one index for both a game's tags
    // and its text.
    std::vector<std::string> texts;
    for (const HistoricalGame& g : historicalGames()) {
        ChessPosition p = startingPosition();
        MoveText moves;
        for (const char* text : g.Moves) {
            MoveList legal;
            legalMoves(p, legal);
            for (const LegalMove& m : legal) {
                // The library holds moves as coordinates, so each is found by comparing that text
                // with every legal move, which also supplies what sanText needs. The break
                // matters: after playMove the list no longer describes p.
                if (coordinateText(m) != text) continue;
                if (p.WhiteToMove) moves.add(std::to_string(p.FullmoveNumber) + ".");
                moves.add(sanText(p, m));
                playMove(p, m);
                break;
            }
        }
        moves.add(g.Result);
        texts.push_back(moves.Text + "\n\n");
    }
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pgn_corpus OUT.pgn MEGABYTES [SEED]\n");
        return 2;
    }
    // Megabytes of 1048576 bytes: 2 becomes 2097152. Text that is not a number reads as 0, and
    // then no game is written.
    const uint64_t target = std::strtoull(argv[2], nullptr, 10) << 20;
    Random random(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
    std::ofstream out(argv[1], std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "pgn_corpus: cannot write %s\n", argv[1]);
        return 1;
    }
    const std::vector<std::string> library = libraryMoveTexts();
    uint64_t written = 0;
    int games = 0;
    // The size is checked between whole games, so the last one may run past the target but is
    // never cut.
    for (int number = 0; written < target; ++number) {
        std::string game;
        // Numbers 0, 3, 6 and so on take a library game, whose moves are reused under freshly
        // drawn tags; the others are random games.
        if (number % 3 == 0) {
            const int k = below(random, historicalGames().size());
            const HistoricalGame& g = historicalGames()[k];
            game = tags(random, g.White, g.Black, g.Result, 1 + below(random, 2)) + library[k];
        } else {
            game = randomGame(random, number, number % kBrokenGameEvery == 1);
        }
        out << game;
        written += game.size();
        ++games;
    }
    std::printf("%s: %d games, %.1f MB\n", argv[1], games, written / 1048576.0);
    return out ? 0 : 1;
}
