// A run of a user's games on a simulated 60 Hz clock, as a run of the famous games is played:
// every playable game of the folder dealt once, each ending on the final position its moves give
// by the rules with all its captures in the gallery, the mate sequence after a decisive result,
// a draw or an unfinished game fading out, and the run ending on the last game's position.
#include <cmath>
#include <map>
#include <set>

#include "chess/game_library.h"
#include "chess/position.h"
#include "chess_test_support.h"
#include "tests/helpers/fen_placement.h"
#include "tests/helpers/source_tree.h"
#include "tests/helpers/temp_folder.h"

namespace {

constexpr double kStep = 1.0 / 60;

// A drawn game between players named in Cyrillic and CJK, from an online site.
const char* const kDrawnGame =
    "[Event \"Онлайн-турнир\"]\n[Site \"https://lichess.org/abcd1234\"]\n"
    "[Date \"2023.05.01\"]\n[White \"Ольга Иванова\"]\n[Black \"李明\"]\n"
    "[Result \"1/2-1/2\"]\n\n"
    "1. e4 e5 2. Nf3 Nf6 3. Ng1 Ng8 4. Nf3 Nf6 5. Ng1 Ng8 1/2-1/2\n";

struct Expected {
    std::string Placement;  // FEN placement of the final position
    size_t Captures = 0;
};

// The game's moves played by the rules: its final position and how many captures it holds.
Expected byTheRules(const std::vector<std::string>& moves) {
    ChessPosition position = startingPosition();
    Expected expected;
    for (const std::string& text : moves) {
        MoveList legal;
        legalMoves(position, legal);
        const LegalMove* found = nullptr;
        for (const LegalMove& m : legal) {
            if (coordinateText(m) == text) found = &m;
        }
        if (!found) {
            ADD_FAILURE() << "not a legal move: " << text;
            break;
        }
        const bool enPassant = found->Mover == PieceKind::Pawn && found->To == position.EnPassant;
        if (enPassant || pieceOn(position, found->To)) ++expected.Captures;
        playMove(position, *found);
    }
    expected.Placement = fenPlacement(position);
    return expected;
}

std::string keyOf(const std::vector<std::string>& moves) {
    std::string key;
    for (const std::string& m : moves)
        key += m + " ";
    return key;
}

using UserGamesRun = ChessStateTest;

TEST_F(UserGamesRun, PlaysEveryGameOfTheFolderOnceAsTheBuiltInOnesArePlayed) {
    TempFolder folder;
    folder.write("a-hard-cases.pgn", sourceTreeFile("tests/pgn/hard_cases.pgn"));
    folder.write("b-drawn.pgn", kDrawnGame);
    settings.GameSource = GameSource::Mine;
    settings.GamesPath = folder.path();
    settings.MoveGapMode = MoveGap::Fixed;
    settings.MoveGapSec = 0.1;
    game.Library = openGameLibrary(settings);
    continueGameLibraryScan(game.Library, uint64_t{1} << 30);
    ASSERT_EQ(game.Library.Scan->Playable.size(), 21u);

    game.State = ChessGameState();
    updateChessGame(game, settings, 0);
    std::set<std::string> seen = {keyOf(game.State.Script)};
    int mateSequences = 0, fadeOuts = 0;
    bool sawDrawTitle = false;
    double t = 0;
    for (long frame = 1;
         !(game.State.Phase == Phase::AwaitMove && std::isinf(game.State.NextAction)); ++frame) {
        ASSERT_LT(frame, 60L * 60 * 60) << "a simulated hour";
        t = frame * kStep;
        const Phase before = game.State.Phase;
        const int movesBefore = game.State.ScriptIndex;
        updateChessGame(game, settings, t);
        const ChessGameState& state = game.State;
        if (state.Phase == before) continue;
        if (before == Phase::MoveAnimation &&
            state.ScriptIndex == static_cast<int>(state.Script.size()) &&
            movesBefore + 1 == state.ScriptIndex) {
            SCOPED_TRACE(state.HistoricalTitle + ": " + keyOf(state.Script));
            const Expected expected = byTheRules(state.Script);
            EXPECT_EQ(fenPlacement(state.Board, game.Pieces), expected.Placement);
            EXPECT_EQ(boardRecordFault(state.Board, game.Pieces), "");
            EXPECT_EQ(game.CapturedByWhite.size() + game.CapturedByBlack.size(), expected.Captures);
            const bool decisive =
                state.HistoricalResult == "1-0" || state.HistoricalResult == "0-1";
            if (!libraryGamesRemaining(game.Library)) {
                EXPECT_EQ(state.Phase, Phase::AwaitMove);
            } else if (decisive) {
                EXPECT_EQ(state.Phase, Phase::MateTopple);
                EXPECT_EQ(state.MateLosingWhite, state.HistoricalResult == "0-1");
                EXPECT_GE(state.MateKingID, 0);
                ++mateSequences;
            } else {
                EXPECT_EQ(state.Phase, Phase::AwaitMove);
                EXPECT_TRUE(state.HistoricalFinished);
            }
            if (state.HistoricalMate) {
                EXPECT_TRUE(decisive) << "a game ending in mate is decisive whatever its tags";
            }
            if (state.HistoricalTitle == "Ольга Иванова v 李明") {
                sawDrawTitle = true;
                EXPECT_EQ(state.HistoricalLocation, "lichess.org");
                EXPECT_EQ(state.HistoricalEvent, "Онлайн-турнир");
                EXPECT_EQ(state.HistoricalYear, "2023");
                EXPECT_EQ(state.HistoricalResult, "1/2-1/2");
            }
        }
        if (state.Phase == Phase::FadeOut) ++fadeOuts;
        if (state.Phase == Phase::FadeIn) {
            EXPECT_TRUE(seen.insert(keyOf(state.Script)).second) << "dealt twice";
            EXPECT_EQ(state.ScriptIndex, 0);
            EXPECT_TRUE(game.CapturedByWhite.empty() && game.CapturedByBlack.empty());
        }
        ASSERT_FALSE(HasFailure()) << "at " << t << " s";
    }
    EXPECT_EQ(seen.size(), 21u);
    EXPECT_TRUE(sawDrawTitle);
    EXPECT_GT(mateSequences, 0);
    EXPECT_GT(fadeOuts, 0);
    EXPECT_FALSE(libraryGamesRemaining(game.Library));
}

}  // namespace
