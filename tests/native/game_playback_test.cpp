// The playback state machine: gaps, travel, captures, commits, the ends of games and the end
// of the library, driven by a simulated clock.
#include <cmath>

#include "chess_test_support.h"
#include "geometry/scalar.h"

namespace {

// A hair past a phase boundary, so sums of times cannot round below it.
constexpr double kTick = 1e-9;

class Playback : public ChessStateTest {
  protected:
    // Advances the clock by a phase's duration and a tick and updates the game there.
    static void advance(double& t, double duration) {
        t += duration + kTick;
        updateChessGame(t);
    }

    // A library game dealt at time 0, its script and result replaced for the scenario.
    static void startScripted(std::vector<std::string> script, const char* result) {
        initChessGame(0);
        gameState.Script = std::move(script);
        gameState.HistoricalResult = result;
    }

    // Steps the clock from `from` by `step` until the predicate holds; returns the time it did.
    template <class Pred>
    static double runUntil(double from, Pred done, double step = 1.0 / 64, double limit = 600) {
        for (double t = from; t < from + limit; t += step) {
            updateChessGame(t);
            if (done()) return t;
        }
        ADD_FAILURE() << "condition never reached";
        return from + limit;
    }
};

TEST_F(Playback, MoveGapDraws) {
    settings.MoveGapMode = MoveGapFixed;
    settings.MoveGapSec = 1.25;
    EXPECT_EQ(nextMoveGapSec(), 1.25);

    settings.MoveGapMode = MoveGapRandom;
    settings.MoveGapMinSec = settings.MoveGapMaxSec = 0.7;
    EXPECT_EQ(nextMoveGapSec(), 0.7);
    settings.MoveGapMinSec = 2;
    settings.MoveGapMaxSec = 1;
    EXPECT_EQ(nextMoveGapSec(), 2);

    settings.MoveGapMinSec = 0.4;
    settings.MoveGapMaxSec = 1.0;
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 2000; ++i) {
        const double g = nextMoveGapSec();
        ASSERT_GE(g, 0.4);
        ASSERT_LT(g, 1.0);
        lo = std::min(lo, g);
        hi = std::max(hi, g);
    }
    EXPECT_LT(lo, 0.45);
    EXPECT_GT(hi, 0.95);

    settings.ShowMovingHand = true;
    EXPECT_EQ(effectivePieceMoveDuration(), 1.32);
    settings.ShowMovingHand = false;
    EXPECT_EQ(effectivePieceMoveDuration(), 0.72);
}

TEST_F(Playback, FirstGameWaitsForItsTitleThenAGap) {
    updateChessGame(3.5);  // an inactive state starts a game at once
    EXPECT_TRUE(gameState.Active);
    EXPECT_TRUE(gameState.Historical);
    EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
    EXPECT_EQ(gameState.PhaseStart, 3.5);
    EXPECT_DOUBLE_EQ(gameState.NextAction, 3.5 + 2.3 + 0.45 + 0.5);
    EXPECT_EQ(gameState.HistoricalTitleStart, 3.5);
    EXPECT_TRUE(gameState.WhiteToMove);
    EXPECT_EQ(gameState.MateKingID, -1);
    EXPECT_EQ(gameState.ScriptIndex, 0);

    const HistoricalGame& g = historicalGames[historicalOrder[0]];
    EXPECT_EQ(gameState.HistoricalTitle, std::string(g.White) + " v " + g.Black);
    EXPECT_EQ(gameState.HistoricalYear, g.Year);
    EXPECT_EQ(gameState.HistoricalLocation, historicalGamePlaces[historicalOrder[0]].Location);
    EXPECT_EQ(gameState.HistoricalEvent, historicalGamePlaces[historicalOrder[0]].Event);
    ASSERT_EQ(static_cast<int>(gameState.Script.size()), g.Moves.size());
    EXPECT_EQ(gameState.Script[0], g.Moves[0]);
    for (int sq = 0; sq < 64; ++sq) {
        const int id = gameState.Board[sq];
        if (sq < 16 || sq >= 48)
            EXPECT_TRUE(id >= 0 && pieces[id].Rank * 8 + pieces[id].File == sq) << sq;
        else
            EXPECT_EQ(id, -1) << sq;
    }

    updateChessGame(gameState.NextAction - 1e-6);
    EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
    updateChessGame(gameState.NextAction);
    EXPECT_NE(gameState.Phase, PhaseAwaitMove);
}

TEST_F(Playback, QuietMoveTravelWithAndWithoutTheHand) {
    for (bool hand : {false, true}) {
        SCOPED_TRACE(hand ? "with hand" : "without hand");
        settings.ShowMovingHand = hand;
        startScripted({"e2e4", "e7e5"}, "1-0");
        const double t0 = gameState.NextAction;
        updateChessGame(t0);
        ASSERT_EQ(gameState.Phase, PhaseMoveAnimation);
        const double dur = hand ? 1.32 : 0.72;
        const Vec3 a = squarePos(4, 1), b = squarePos(4, 3);
        auto yAt = [&](double share) {
            updateChessGame(t0 + share * dur);
            return pieces[12].Pos.Y;
        };
        if (hand) {
            EXPECT_DOUBLE_EQ(yAt(0.38), a.Y);  // still waiting for the hand
            EXPECT_GT(yAt(0.40), a.Y);
            EXPECT_LT(yAt(0.86), b.Y);
            EXPECT_DOUBLE_EQ(yAt(0.87), b.Y);  // arrived; rests for the last 13 %
            EXPECT_DOUBLE_EQ(yAt(0.999), b.Y);
        } else {
            EXPECT_GT(yAt(0.02), a.Y);
            EXPECT_NEAR(yAt(0.5), (a.Y + b.Y) / 2, 1e-12);
            EXPECT_LT(yAt(0.98), b.Y);
        }
        EXPECT_DOUBLE_EQ(pieces[12].Pos.Z, 0.02);  // a pawn slides
        EXPECT_EQ(gameState.Phase, PhaseMoveAnimation);
        double t = t0;
        advance(t, dur);
        EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
        EXPECT_EQ(gameState.Board[28], 12);
        EXPECT_EQ(gameState.Board[12], -1);
        EXPECT_EQ(gameState.ScriptIndex, 1);
        EXPECT_FALSE(gameState.WhiteToMove);
        EXPECT_DOUBLE_EQ(gameState.NextAction, t + 0.5);
        EXPECT_EQ(boardRecordFault(gameState.Board), "");
        historicalOrder.clear();
        historicalOrderPos = 0;
    }
}

TEST_F(Playback, KnightHopsOnTheUneasedProgress) {
    struct Case {
        bool Hand;
        double Start;  // share of the move phase at which the travel starts
        double Span;   // share of the move phase the travel takes
    };
    for (const Case c : {Case{false, 0, 1}, Case{true, 0.38, 0.49}}) {
        SCOPED_TRACE(c.Hand ? "with hand" : "without hand");
        settings.ShowMovingHand = c.Hand;
        startScripted({"g1f3"}, "1-0");
        const double t0 = gameState.NextAction;
        updateChessGame(t0);
        ASSERT_EQ(gameState.Phase, PhaseMoveAnimation);
        auto at = [&](double u) {
            updateChessGame(t0 + (c.Start + u * c.Span) * effectivePieceMoveDuration());
            return pieces[6].Pos;
        };
        // Halfway: 1.35 above the resting height, over the middle of the path.
        const Vec3 half = at(0.5);
        EXPECT_NEAR(half.Z, 1.37, 1e-9);
        const Vec3 mid = lerp3(squarePos(6, 0), squarePos(5, 2), 0.5);
        EXPECT_NEAR(half.X, mid.X, 1e-9);
        EXPECT_NEAR(half.Y, mid.Y, 1e-9);
        // A quarter of the way the height follows the uneased share, the place the eased one.
        const Vec3 quarter = at(0.25);
        EXPECT_NEAR(quarter.Z, 0.02 + 5.4 * 0.25 * 0.75, 1e-9);
        EXPECT_NEAR(quarter.Y, squarePos(6, 0).Y + 2 * smoother(0.25), 1e-9);
        historicalOrder.clear();
        historicalOrderPos = 0;
    }
}

TEST_F(Playback, CaptureGlowsBurstsIsRecordedThenTravels) {
    for (bool hand : {false, true}) {
        SCOPED_TRACE(hand ? "with hand" : "without hand");
        settings.ShowMovingHand = hand;
        startScripted({"e2e4", "d7d5", "e4d5", "d8d5"}, "0-1");
        double t = gameState.NextAction;
        updateChessGame(t);
        advance(t, effectivePieceMoveDuration());  // e2e4 committed
        t = gameState.NextAction;
        updateChessGame(t);
        advance(t, effectivePieceMoveDuration());  // d7d5 committed
        ASSERT_EQ(gameState.ScriptIndex, 2);

        t = gameState.NextAction;
        updateChessGame(t);
        EXPECT_EQ(gameState.Pending.CaptureID, 19);
        if (hand) {
            EXPECT_EQ(gameState.Phase, PhaseCaptureReach);
            updateChessGame(t + 0.579);
            EXPECT_EQ(gameState.Phase, PhaseCaptureReach);
            advance(t, 0.58);
        }
        EXPECT_EQ(gameState.Phase, PhaseCaptureGlow);
        updateChessGame(t + 0.49);
        EXPECT_EQ(gameState.Phase, PhaseCaptureGlow);
        advance(t, settings.CaptureGlowSec);
        EXPECT_EQ(gameState.Phase, PhaseCaptureBurst);
        EXPECT_TRUE(pieces[19].Alive);
        EXPECT_TRUE(capturedByWhiteDisplays.empty());
        updateChessGame(t + 0.71);
        EXPECT_EQ(gameState.Phase, PhaseCaptureBurst);
        advance(t, 0.72);
        EXPECT_EQ(gameState.Phase, PhaseMoveAnimation);
        EXPECT_FALSE(pieces[19].Alive);
        ASSERT_EQ(capturedByWhiteDisplays.size(), 1u);
        EXPECT_TRUE(capturedByBlackDisplays.empty());
        EXPECT_EQ(capturedByWhiteDisplays[0].Kind, "Pawn");
        EXPECT_FALSE(capturedByWhiteDisplays[0].White);
        EXPECT_EQ(capturedByWhiteDisplays[0].FadeInStart, t);

        if (hand) {  // the hand already holds the piece: travel over the first 84 %
            updateChessGame(t + 0.84 * 1.32 + kTick);
            EXPECT_DOUBLE_EQ(pieces[12].Pos.Y, squarePos(3, 4).Y);
        }
        advance(t, effectivePieceMoveDuration());
        EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
        EXPECT_EQ(gameState.Board[35], 12);
        EXPECT_EQ(boardRecordFault(gameState.Board), "");
        historicalOrder.clear();
        historicalOrderPos = 0;
    }
}

TEST_F(Playback, CastlingAndEnPassantCommitBothPieces) {
    startScripted(
        {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6", "a6a5", "g1f3", "a5a4", "f1e2", "a4a3", "e1g1"},
        "1-0");
    double t = 0;
    while (gameState.ScriptIndex < 11)
        updateChessGame(t += 0.01);
    EXPECT_EQ(gameState.Board[35], -1);  // the d5 pawn was taken en passant
    EXPECT_EQ(gameState.Board[43], 12);
    EXPECT_FALSE(pieces[19].Alive);
    EXPECT_EQ(gameState.Board[6], 4);  // king on g1
    EXPECT_EQ(gameState.Board[5], 7);  // rook on f1
    EXPECT_EQ(gameState.Board[7], -1);
    EXPECT_EQ(gameState.Board[4], -1);
    EXPECT_EQ(pieces[7].File, 5);
    EXPECT_EQ(pieces[7].Rank, 0);
    EXPECT_DOUBLE_EQ(pieces[7].Pos.X, squarePos(5, 0).X);
    EXPECT_EQ(boardRecordFault(gameState.Board), "");
}

TEST_F(Playback, CastlingRookSlidesAlongWithoutHopping) {
    startScripted({"e1g1"}, "1-0");
    putPiece(5, -1);
    putPiece(6, -1);
    const double t0 = gameState.NextAction;
    updateChessGame(t0);
    ASSERT_TRUE(gameState.Pending.Castle);
    updateChessGame(t0 + 0.36);
    EXPECT_DOUBLE_EQ(pieces[7].Pos.X, (squarePos(7, 0).X + squarePos(5, 0).X) / 2);
    EXPECT_DOUBLE_EQ(pieces[7].Pos.Z, 0.02);
    EXPECT_DOUBLE_EQ(pieces[4].Pos.X, (squarePos(4, 0).X + squarePos(6, 0).X) / 2);
}

TEST_F(Playback, PromotionChangesKindAndMeshOnlyAtTheCommit) {
    startScripted({"e7e8q"}, "1-0");
    putPiece(20, -1);
    putPiece(28, -1);
    putPiece(12, 52);
    const double t0 = gameState.NextAction;
    updateChessGame(t0);
    ASSERT_EQ(gameState.Phase, PhaseMoveAnimation);
    EXPECT_EQ(gameState.Pending.Promotion, "Queen");
    updateChessGame(t0 + 0.5);
    EXPECT_EQ(pieces[12].Kind, "Pawn");
    EXPECT_EQ(pieces[12].Mesh, &pieceMeshes["Pawn"]);
    updateChessGame(t0 + 0.72 + kTick);
    EXPECT_EQ(pieces[12].Kind, "Queen");
    EXPECT_EQ(pieces[12].Mesh, &pieceMeshes["Queen"]);
    EXPECT_EQ(gameState.Board[60], 12);
}

TEST_F(Playback, DecisiveResultToppleTheLoserEvenWithoutMate) {
    struct Case {
        const char* Result;
        bool LosingWhite;
        int King;
    };
    for (const Case c : {Case{"1-0", false, 28}, Case{"0-1", true, 4}}) {
        SCOPED_TRACE(c.Result);
        startScripted({"e2e4"}, c.Result);
        double t = gameState.NextAction;
        updateChessGame(t);
        advance(t, 0.72);
        EXPECT_EQ(gameState.Phase, PhaseMateTopple);
        EXPECT_EQ(gameState.PhaseStart, t);
        EXPECT_EQ(gameState.MateLosingWhite, c.LosingWhite);
        EXPECT_EQ(gameState.MateKingID, c.King);
        EXPECT_FALSE(gameState.HistoricalFinished);

        const double sequenceStart = t;
        const std::pair<double, int> steps[] = {
            {1.55, PhaseMateGlow}, {0.65, PhaseMateBurst}, {0.85, PhaseFadeIn}};
        for (const auto& [duration, next] : steps) {
            const int phase = gameState.Phase;
            updateChessGame(t + duration - 1e-3);
            EXPECT_EQ(gameState.Phase, phase);
            advance(t, duration);
            EXPECT_EQ(gameState.Phase, next);
        }
        EXPECT_NEAR(t - sequenceStart, 3.05, 1e-6);
        EXPECT_EQ(gameState.ScriptIndex, 0);  // a new game
        EXPECT_EQ(gameState.MateKingID, -1);
        EXPECT_EQ(historicalOrderPos, 2);
        updateChessGame(t + 1.04);
        EXPECT_EQ(gameState.Phase, PhaseFadeIn);
        advance(t, 1.05);
        EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
        historicalOrder.clear();
        historicalOrderPos = 0;
    }
}

TEST_F(Playback, MateSequenceWithoutAKingRunsWithNone) {
    startFreshBoard();
    putPiece(28, -1);
    beginMateSequence(false, 4);
    EXPECT_EQ(gameState.Phase, PhaseMateTopple);
    EXPECT_EQ(gameState.PhaseStart, 4);
    EXPECT_EQ(gameState.MateKingID, -1);
    EXPECT_FALSE(gameState.MateLosingWhite);
}

TEST_F(Playback, UnfinishedResultFadesOutOneGapAfterTheLastMove) {
    startScripted({"e2e4"}, "*");
    double t = gameState.NextAction;
    updateChessGame(t);
    advance(t, 0.72);
    EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
    EXPECT_TRUE(gameState.HistoricalFinished);
    EXPECT_DOUBLE_EQ(gameState.NextAction, t + 0.5);
    updateChessGame(t + 0.49);
    EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
    advance(t, 0.5);
    EXPECT_EQ(gameState.Phase, PhaseFadeOut);
    updateChessGame(t + 1.04);
    EXPECT_EQ(gameState.Phase, PhaseFadeOut);
    advance(t, 1.05);
    EXPECT_EQ(gameState.Phase, PhaseFadeIn);
    EXPECT_FALSE(gameState.HistoricalFinished);
    EXPECT_EQ(historicalOrderPos, 2);
}

TEST_F(Playback, UnreadableOrMissingMovesFadeTheGameOut) {
    const std::vector<std::string> scripts[] = {{"e4e5"}, {"e2"}, {"e2e4", "e2e4"}, {}};
    for (const std::vector<std::string>& script : scripts) {
        startScripted(script, "1-0");
        double t = gameState.NextAction;
        for (size_t i = 0; i + 1 < script.size(); ++i) {  // the readable moves first
            updateChessGame(t);
            advance(t, 0.72);
            t = gameState.NextAction;
        }
        updateChessGame(t);
        EXPECT_EQ(gameState.Phase, PhaseFadeOut) << script.size();
        EXPECT_EQ(gameState.PhaseStart, t);
        historicalOrder.clear();
        historicalOrderPos = 0;
    }
}

TEST_F(Playback, TheLastGameStaysOnItsFinalPosition) {
    for (int i = 0; i < 199; ++i)
        nextHistoricalGameIndex();
    startScripted({"e2e4"}, "1-0");  // the 200th deal
    EXPECT_FALSE(historicalGamesRemaining());
    double t = gameState.NextAction;
    updateChessGame(t);
    advance(t, 0.72);
    EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
    EXPECT_TRUE(gameState.HistoricalFinished);
    EXPECT_EQ(gameState.NextAction, kNever);
    updateChessGame(1e6);
    EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
    EXPECT_EQ(gameState.Board[28], 12);

    // An unfinished last game also stays, once its gap has passed.
    historicalOrderPos = 199;
    startScripted({"e2e4"}, "*");
    t = gameState.NextAction;
    updateChessGame(t);
    advance(t, 0.72);
    const double due = gameState.NextAction;
    EXPECT_LT(due, kNever);
    updateChessGame(due);
    EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
    EXPECT_EQ(gameState.NextAction, kNever);
}

TEST_F(Playback, AfterTheLibraryANewGameHoldsNothing) {
    for (int i = 0; i < 200; ++i)
        nextHistoricalGameIndex();
    initChessGame(12);
    EXPECT_TRUE(gameState.Active);
    EXPECT_FALSE(gameState.Historical);
    EXPECT_TRUE(gameState.Script.empty());
    EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
    EXPECT_EQ(gameState.PhaseStart, 12);
    EXPECT_EQ(gameState.NextAction, kNever);
    updateChessGame(1e6);
    EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
    EXPECT_EQ(boardRecordFault(gameState.Board), "");
}

TEST_F(Playback, NothingMovesForABadPendingPiece) {
    startFreshBoard();
    gameState.Pending = ChessMove{};
    gameState.Pending.From = 12;
    gameState.Pending.To = 28;
    gameState.Pending.PieceID = 40;
    const Board before = gameState.Board;
    animatePendingMove(1);
    finishPendingMove(1);
    EXPECT_EQ(gameState.Board, before);
    EXPECT_EQ(gameState.ScriptIndex, 0);
}

}  // namespace
