// The playback state machine: gaps, travel, captures, commits, the ends of games and the end
// of the library, driven by a simulated clock.
#include <cmath>

#include "chess_test_support.h"
#include "geometry/scalar.h"

namespace {

// A hair past a phase boundary, so sums of times cannot round below it.
constexpr double kTick = 1e-9;

// Each test picks the times at which the game is updated, so nothing depends on real time. A
// phase's PhaseStart is the time of the update that entered it, so durations in these tests are
// counted from that update and not from the moment the previous phase was due to end.
class Playback : public ChessStateTest {
  protected:
    // Advances the clock by a phase's duration and a tick and updates the game there.
    void advance(double& t, double duration) {
        // `t` is the caller's variable and ends up at the start of the phase just entered, so
        // successive calls chain phase to phase. Each call adds one tick of drift, which is why
        // sums over several phases are compared with a tolerance.
        t += duration + kTick;
        updateChessGame(game, settings, t);
    }

    // A library game dealt at time 0, its script and result replaced for the scenario.
    void startScripted(std::vector<std::string> script, const char* result) {
        // The deal must come first, since it fills in the script and result that the next lines
        // replace. It also takes one game from the famous deal and sets NextAction to the title
        // time plus a gap, and that due time stays valid for the new script.
        initChessGame(game, settings, 0);
        game.State.Script = std::move(script);
        game.State.HistoricalResult = result;
    }

    // Steps the clock from `from` by `step` until the predicate holds; returns the time it did.
    template <class Pred>
    double runUntil(double from, Pred done, double step = 1.0 / 64, double limit = 600) {
        for (double t = from; t < from + limit; t += step) {
            updateChessGame(game, settings, t);
            if (done()) return t;
        }
        ADD_FAILURE() << "condition never reached";
        return from + limit;
    }
};

TEST_F(Playback, MoveGapDraws) {
    settings.MoveGapMode = MoveGap::Fixed;
    settings.MoveGapSec = 1.25;
    EXPECT_EQ(nextMoveGapSec(settings, game.Random), 1.25);

    settings.MoveGapMode = MoveGap::Random;
    settings.MoveGapMinSec = settings.MoveGapMaxSec = 0.7;
    EXPECT_EQ(nextMoveGapSec(settings, game.Random), 0.7);
    // With the bounds reversed the minimum wins: 2 and 1 give 2, not a value between them.
    settings.MoveGapMinSec = 2;
    settings.MoveGapMaxSec = 1;
    EXPECT_EQ(nextMoveGapSec(settings, game.Random), 2);

    settings.MoveGapMinSec = 0.4;
    settings.MoveGapMaxSec = 1.0;
    // Both extremes start far outside the range, so the first draw replaces them. The range is
    // half open, 0.4 up to but not including 1.0, and 2000 draws must come within 0.05 of both
    // ends, which a constant or a narrower spread would fail.
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 2000; ++i) {
        const double g = nextMoveGapSec(settings, game.Random);
        ASSERT_GE(g, 0.4);
        ASSERT_LT(g, 1.0);
        lo = std::min(lo, g);
        hi = std::max(hi, g);
    }
    EXPECT_LT(lo, 0.45);
    EXPECT_GT(hi, 0.95);

    settings.ShowMovingHand = true;
    // The hand needs time to reach and let go, so a move phase lasts 1.32 s with it and 0.72 s
    // without.
    EXPECT_EQ(effectivePieceMoveDuration(settings), 1.32);
    settings.ShowMovingHand = false;
    EXPECT_EQ(effectivePieceMoveDuration(settings), 0.72);
}

TEST_F(Playback, FirstGameWaitsForItsTitleThenAGap) {
    updateChessGame(game, settings, 3.5);  // an inactive state starts a game at once
    EXPECT_TRUE(game.State.Active);
    EXPECT_TRUE(game.State.Historical);
    EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
    EXPECT_EQ(game.State.PhaseStart, 3.5);
    // The wait is the title's 2.3 s and 0.45 s, then the 0.5 s move gap: a game dealt at 3.5 has
    // its first move due at 6.75.
    EXPECT_DOUBLE_EQ(game.State.NextAction, 3.5 + 2.3 + 0.45 + 0.5);
    EXPECT_EQ(game.State.HistoricalTitleStart, 3.5);
    EXPECT_TRUE(game.State.WhiteToMove);
    EXPECT_EQ(game.State.MateKingID, -1);
    EXPECT_EQ(game.State.ScriptIndex, 0);

    // The deal's first entry says which game must be showing, so the test holds for whatever order
    // the seed gives.
    const HistoricalGame& g = historicalGames()[game.Library.Famous.Order[0]];
    EXPECT_EQ(game.State.HistoricalTitle, std::string(g.White) + " v " + g.Black);
    EXPECT_EQ(game.State.HistoricalYear, g.Year);
    EXPECT_EQ(game.State.HistoricalLocation,
              historicalGamePlaces()[game.Library.Famous.Order[0]].Location);
    EXPECT_EQ(game.State.HistoricalEvent,
              historicalGamePlaces()[game.Library.Famous.Order[0]].Event);
    ASSERT_EQ(static_cast<int>(game.State.Script.size()), g.Moves.size());
    EXPECT_EQ(game.State.Script[0], g.Moves[0]);
    // Squares count as rank * 8 + file from a1 = 0, so 0 to 15 are White's two ranks and 48 to 63
    // Black's. The record is checked both ways: the board names a piece, and that piece must name
    // the same square.
    for (int sq = 0; sq < 64; ++sq) {
        const int id = game.State.Board[sq];
        if (sq < 16 || sq >= 48)
            EXPECT_TRUE(id >= 0 && game.Pieces[id].Rank * 8 + game.Pieces[id].File == sq) << sq;
        else
            EXPECT_EQ(id, -1) << sq;
    }

    // The due time itself counts as due: a microsecond earlier the game still waits, and exactly
    // at NextAction it leaves AwaitMove.
    updateChessGame(game, settings, game.State.NextAction - 1e-6);
    EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
    updateChessGame(game, settings, game.State.NextAction);
    EXPECT_NE(game.State.Phase, Phase::AwaitMove);
}

TEST_F(Playback, QuietMoveTravelWithAndWithoutTheHand) {
    for (bool hand : {false, true}) {
        SCOPED_TRACE(hand ? "with hand" : "without hand");
        settings.ShowMovingHand = hand;
        // Only e2e4 is played. The second move keeps the script from running out, so the commit
        // leads to AwaitMove and not to the end of the game.
        startScripted({"e2e4", "e7e5"}, "1-0");
        const double t0 = game.State.NextAction;
        updateChessGame(game, settings, t0);
        ASSERT_EQ(game.State.Phase, Phase::MoveAnimation);
        const double dur = hand ? 1.32 : 0.72;
        const Vec3 a = squarePos(4, 1), b = squarePos(4, 3);
        // Updates the game at a share of the move phase and reads the height up the board of piece
        // 12, the e2 pawn. Shares stay below 1, because at 1 the move is committed and the phase
        // is over.
        auto yAt = [&](double share) {
            updateChessGame(game, settings, t0 + share * dur);
            return game.Pieces[12].Pos.Y;
        };
        // With the hand the piece waits for the first 38 % of the phase and travels for the next
        // 49 %, so it arrives at 0.38 + 0.49 = 0.87.
        if (hand) {
            EXPECT_DOUBLE_EQ(yAt(0.38), a.Y);  // still waiting for the hand
            EXPECT_GT(yAt(0.40), a.Y);
            EXPECT_LT(yAt(0.86), b.Y);
            EXPECT_DOUBLE_EQ(yAt(0.87), b.Y);  // arrived; rests for the last 13 %
            EXPECT_DOUBLE_EQ(yAt(0.999), b.Y);
        } else {
            // Without the hand the travel fills the whole phase. The easing is symmetric, so half
            // the time puts the pawn exactly midway, while 2 % and 98 % are already off the end
            // squares.
            EXPECT_GT(yAt(0.02), a.Y);
            EXPECT_NEAR(yAt(0.5), (a.Y + b.Y) / 2, 1e-12);
            EXPECT_LT(yAt(0.98), b.Y);
        }
        EXPECT_DOUBLE_EQ(game.Pieces[12].Pos.Z, 0.02);  // a pawn slides
        EXPECT_EQ(game.State.Phase, Phase::MoveAnimation);
        double t = t0;
        advance(t, dur);
        EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
        // Square 28 is e4 (rank 3 * 8 + file 4) and 12 is e2. The board changes only at this
        // commit; until then only the drawn position has moved.
        EXPECT_EQ(game.State.Board[28], 12);
        EXPECT_EQ(game.State.Board[12], -1);
        EXPECT_EQ(game.State.ScriptIndex, 1);
        EXPECT_FALSE(game.State.WhiteToMove);
        EXPECT_DOUBLE_EQ(game.State.NextAction, t + 0.5);
        EXPECT_EQ(boardRecordFault(game.State.Board, game.Pieces), "");
        // An emptied order with position 0 makes the next startScripted draw a fresh deal, so each
        // pass begins with the library in the same state.
        game.Library.Famous.Order.clear();
        game.Library.Famous.Pos = 0;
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
        const double t0 = game.State.NextAction;
        updateChessGame(game, settings, t0);
        ASSERT_EQ(game.State.Phase, Phase::MoveAnimation);
        // Turns a share of the travel into a time within the phase. With the hand, u = 0.5 is 0.38
        // + 0.5 * 0.49 = 0.625 of 1.32 s, or 0.825 s after the start.
        auto at = [&](double u) {
            updateChessGame(game, settings,
                            t0 + (c.Start + u * c.Span) * effectivePieceMoveDuration(settings));
            return game.Pieces[6].Pos;
        };
        // Halfway: 1.35 above the resting height, over the middle of the path.
        const Vec3 half = at(0.5);
        // The hop adds 5.4 * u * (1 - u) to the resting height of 0.02. At u = 0.5 that is 1.35,
        // giving 1.37.
        EXPECT_NEAR(half.Z, 1.37, 1e-9);
        const Vec3 mid = lerp3(squarePos(6, 0), squarePos(5, 2), 0.5);
        EXPECT_NEAR(half.X, mid.X, 1e-9);
        EXPECT_NEAR(half.Y, mid.Y, 1e-9);
        // A quarter of the way the height follows the uneased share, the place the eased one.
        const Vec3 quarter = at(0.25);
        // At u = 0.25 the hop is 5.4 * 0.1875 = 1.0125. Feeding the eased share into the height
        // instead would give a different value here but not at the halfway point, so this is the
        // check that tells the two apart.
        EXPECT_NEAR(quarter.Z, 0.02 + 5.4 * 0.25 * 0.75, 1e-9);
        EXPECT_NEAR(quarter.Y, squarePos(6, 0).Y + 2 * smoother(0.25), 1e-9);
        game.Library.Famous.Order.clear();
        game.Library.Famous.Pos = 0;
    }
}

TEST_F(Playback, CaptureGlowsBurstsIsRecordedThenTravels) {
    for (bool hand : {false, true}) {
        SCOPED_TRACE(hand ? "with hand" : "without hand");
        settings.ShowMovingHand = hand;
        // The capture tested is the third move, e4d5. The fourth is never played; it leaves the
        // script unfinished so that the capture's commit returns to AwaitMove.
        startScripted({"e2e4", "d7d5", "e4d5", "d8d5"}, "0-1");
        double t = game.State.NextAction;
        updateChessGame(game, settings, t);
        advance(t, effectivePieceMoveDuration(settings));  // e2e4 committed
        // After a commit the next move is due one gap later, so the clock jumps to NextAction
        // before the update that starts it.
        t = game.State.NextAction;
        updateChessGame(game, settings, t);
        advance(t, effectivePieceMoveDuration(settings));  // d7d5 committed
        ASSERT_EQ(game.State.ScriptIndex, 2);

        t = game.State.NextAction;
        updateChessGame(game, settings, t);
        // Black's pawns have ids 16 to 23 by file, so 19 is the pawn that came from d7.
        EXPECT_EQ(game.State.Pending.CaptureID, 19);
        // Only a shown hand has to reach for the captured piece first, so CaptureReach comes
        // before the glow in that case alone.
        if (hand) {
            EXPECT_EQ(game.State.Phase, Phase::CaptureReach);
            updateChessGame(game, settings, t + 0.579);
            EXPECT_EQ(game.State.Phase, Phase::CaptureReach);
            advance(t, 0.58);
        }
        EXPECT_EQ(game.State.Phase, Phase::CaptureGlow);
        updateChessGame(game, settings, t + 0.49);
        EXPECT_EQ(game.State.Phase, Phase::CaptureGlow);
        advance(t, settings.CaptureGlowSec);
        EXPECT_EQ(game.State.Phase, Phase::CaptureBurst);
        // During the burst the victim still counts as alive and the gallery is still empty. Both
        // change together when the burst ends, before the capturing piece starts to travel.
        EXPECT_TRUE(game.Pieces[19].Alive);
        EXPECT_TRUE(game.CapturedByWhite.empty());
        updateChessGame(game, settings, t + 0.71);
        EXPECT_EQ(game.State.Phase, Phase::CaptureBurst);
        advance(t, 0.72);
        EXPECT_EQ(game.State.Phase, Phase::MoveAnimation);
        EXPECT_FALSE(game.Pieces[19].Alive);
        ASSERT_EQ(game.CapturedByWhite.size(), 1u);
        EXPECT_TRUE(game.CapturedByBlack.empty());
        EXPECT_EQ(game.CapturedByWhite[0].Kind, PieceKind::Pawn);
        EXPECT_FALSE(game.CapturedByWhite[0].White);
        // The gallery entry fades in from the very update that ended the burst, so the times match
        // exactly.
        EXPECT_EQ(game.CapturedByWhite[0].FadeInStart, t);

        if (hand) {  // the hand already holds the piece: travel over the first 84 %
            updateChessGame(game, settings, t + 0.84 * 1.32 + kTick);
            EXPECT_DOUBLE_EQ(game.Pieces[12].Pos.Y, squarePos(3, 4).Y);
        }
        advance(t, effectivePieceMoveDuration(settings));
        EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
        EXPECT_EQ(game.State.Board[35], 12);
        EXPECT_EQ(boardRecordFault(game.State.Board, game.Pieces), "");
        game.Library.Famous.Order.clear();
        game.Library.Famous.Pos = 0;
    }
}

TEST_F(Playback, CastlingAndEnPassantCommitBothPieces) {
    startScripted(
        {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6", "a6a5", "g1f3", "a5a4", "f1e2", "a4a3", "e1g1"},
        "1-0");
    double t = 0;
    // Small steps run every phase of all eleven moves and stop at the update that commits the last
    // one, while the final position is still on the board.
    while (game.State.ScriptIndex < 11)
        updateChessGame(game, settings, t += 0.01);
    // En passant empties a square the capturing pawn never lands on: the pawn goes from e5 to d6
    // (43), and its victim disappears from d5 (35).
    EXPECT_EQ(game.State.Board[35], -1);  // the d5 pawn was taken en passant
    EXPECT_EQ(game.State.Board[43], 12);
    EXPECT_FALSE(game.Pieces[19].Alive);
    EXPECT_EQ(game.State.Board[6], 4);  // king on g1
    EXPECT_EQ(game.State.Board[5], 7);  // rook on f1
    EXPECT_EQ(game.State.Board[7], -1);
    EXPECT_EQ(game.State.Board[4], -1);
    // Castling has to update the rook's own file, rank and drawn position as well as the board, or
    // the two records would disagree.
    EXPECT_EQ(game.Pieces[7].File, 5);
    EXPECT_EQ(game.Pieces[7].Rank, 0);
    EXPECT_DOUBLE_EQ(game.Pieces[7].Pos.X, squarePos(5, 0).X);
    EXPECT_EQ(boardRecordFault(game.State.Board, game.Pieces), "");
}

TEST_F(Playback, CastlingRookSlidesAlongWithoutHopping) {
    startScripted({"e1g1"}, "1-0");
    // Takes the f1 bishop and g1 knight off the board, so that castling can be the first move of
    // the script.
    putPiece(5, -1);
    putPiece(6, -1);
    const double t0 = game.State.NextAction;
    updateChessGame(game, settings, t0);
    ASSERT_TRUE(game.State.Pending.Castle);
    // Half of the 0.72 s phase, where the king and the rook must each be midway along their own
    // paths at the same moment.
    updateChessGame(game, settings, t0 + 0.36);
    EXPECT_DOUBLE_EQ(game.Pieces[7].Pos.X, (squarePos(7, 0).X + squarePos(5, 0).X) / 2);
    EXPECT_DOUBLE_EQ(game.Pieces[7].Pos.Z, 0.02);
    EXPECT_DOUBLE_EQ(game.Pieces[4].Pos.X, (squarePos(4, 0).X + squarePos(6, 0).X) / 2);
}

TEST_F(Playback, PromotionChangesKindAndMeshOnlyAtTheCommit) {
    startScripted({"e7e8q"}, "1-0");
    // Clears e7 of its pawn and e8 of the black king, then puts the e2 pawn on e7 (52), one step
    // from promoting on e8 (60).
    putPiece(20, -1);
    putPiece(28, -1);
    putPiece(12, 52);
    const double t0 = game.State.NextAction;
    updateChessGame(game, settings, t0);
    ASSERT_EQ(game.State.Phase, Phase::MoveAnimation);
    EXPECT_EQ(game.State.Pending.Promotion, PieceKind::Queen);
    // Still inside the 0.72 s travel: the promotion is already known from the pending move, but
    // the piece must look and count as a pawn until it arrives.
    updateChessGame(game, settings, t0 + 0.5);
    EXPECT_EQ(game.Pieces[12].Kind, PieceKind::Pawn);
    EXPECT_EQ(game.Pieces[12].Mesh, game.Meshes[PieceKind::Pawn]);
    updateChessGame(game, settings, t0 + 0.72 + kTick);
    EXPECT_EQ(game.Pieces[12].Kind, PieceKind::Queen);
    EXPECT_EQ(game.Pieces[12].Mesh, game.Meshes[PieceKind::Queen]);
    EXPECT_EQ(game.State.Board[60], 12);
}

TEST_F(Playback, DecisiveResultToppleTheLoserEvenWithoutMate) {
    struct Case {
        const char* Result;
        bool LosingWhite;
        int King;
    };
    // The result alone names the loser: 1-0 topples Black's king, id 28, and 0-1 White's, id 4. A
    // lone e2e4 is no mate, so no mate check can be the cause.
    for (const Case c : {Case{"1-0", false, 28}, Case{"0-1", true, 4}}) {
        SCOPED_TRACE(c.Result);
        startScripted({"e2e4"}, c.Result);
        double t = game.State.NextAction;
        updateChessGame(game, settings, t);
        advance(t, 0.72);
        EXPECT_EQ(game.State.Phase, Phase::MateTopple);
        EXPECT_EQ(game.State.PhaseStart, t);
        EXPECT_EQ(game.State.MateLosingWhite, c.LosingWhite);
        EXPECT_EQ(game.State.MateKingID, c.King);
        EXPECT_FALSE(game.State.HistoricalFinished);

        const double sequenceStart = t;
        // Each pair is the length of the current phase and the phase that follows it. Together
        // they last 1.55 + 0.65 + 0.85 = 3.05 s.
        const std::pair<double, Phase> steps[] = {
            {1.55, Phase::MateGlow}, {0.65, Phase::MateBurst}, {0.85, Phase::FadeIn}};
        for (const auto& [duration, next] : steps) {
            const Phase phase = game.State.Phase;
            updateChessGame(game, settings, t + duration - 1e-3);
            EXPECT_EQ(game.State.Phase, phase);
            advance(t, duration);
            EXPECT_EQ(game.State.Phase, next);
        }
        EXPECT_NEAR(t - sequenceStart, 3.05, 1e-6);
        EXPECT_EQ(game.State.ScriptIndex, 0);  // a new game
        EXPECT_EQ(game.State.MateKingID, -1);
        // startScripted took the first game of the deal, and the end of the burst took the second.
        // The new game is therefore already set up when FadeIn begins.
        EXPECT_EQ(game.Library.Famous.Pos, 2);
        updateChessGame(game, settings, t + 1.04);
        EXPECT_EQ(game.State.Phase, Phase::FadeIn);
        advance(t, 1.05);
        EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
        game.Library.Famous.Order.clear();
        game.Library.Famous.Pos = 0;
    }
}

TEST_F(Playback, MateSequenceWithoutAKingRunsWithNone) {
    startFreshBoard();
    // With Black's king off the board the search for the loser's king finds none. The sequence
    // must still start, with -1 as the king's id.
    putPiece(28, -1);
    beginMateSequence(game, false, 4);
    EXPECT_EQ(game.State.Phase, Phase::MateTopple);
    EXPECT_EQ(game.State.PhaseStart, 4);
    EXPECT_EQ(game.State.MateKingID, -1);
    EXPECT_FALSE(game.State.MateLosingWhite);
}

TEST_F(Playback, UnfinishedResultFadesOutOneGapAfterTheLastMove) {
    startScripted({"e2e4"}, "*");
    double t = game.State.NextAction;
    updateChessGame(game, settings, t);
    advance(t, 0.72);
    // Without a winner no king topples. The game is marked finished and stays in AwaitMove for one
    // 0.5 s gap, so the last position can be seen before it fades.
    EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
    EXPECT_TRUE(game.State.HistoricalFinished);
    EXPECT_DOUBLE_EQ(game.State.NextAction, t + 0.5);
    updateChessGame(game, settings, t + 0.49);
    EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
    advance(t, 0.5);
    EXPECT_EQ(game.State.Phase, Phase::FadeOut);
    updateChessGame(game, settings, t + 1.04);
    EXPECT_EQ(game.State.Phase, Phase::FadeOut);
    advance(t, 1.05);
    // The next game is dealt as the fade-out ends, which clears the finished mark and moves the
    // deal on to position 2.
    EXPECT_EQ(game.State.Phase, Phase::FadeIn);
    EXPECT_FALSE(game.State.HistoricalFinished);
    EXPECT_EQ(game.Library.Famous.Pos, 2);
}

TEST_F(Playback, UnreadableOrMissingMovesFadeTheGameOut) {
    // In turn: a move from an empty square, a text too short for a move, a second move from the
    // square just vacated, and no move at all.
    const std::vector<std::string> scripts[] = {{"e4e5"}, {"e2"}, {"e2e4", "e2e4"}, {}};
    for (const std::vector<std::string>& script : scripts) {
        startScripted(script, "1-0");
        double t = game.State.NextAction;
        // Writing `i + 1 < size` keeps the empty script out of the loop; `size() - 1` would wrap
        // round to a huge unsigned number.
        for (size_t i = 0; i + 1 < script.size(); ++i) {  // the readable moves first
            updateChessGame(game, settings, t);
            advance(t, 0.72);
            t = game.State.NextAction;
        }
        updateChessGame(game, settings, t);
        // The fade starts at the moment the bad move is due. The 1-0 result does not topple a king
        // here, because the script was not played to its end.
        EXPECT_EQ(game.State.Phase, Phase::FadeOut) << script.size();
        EXPECT_EQ(game.State.PhaseStart, t);
        game.Library.Famous.Order.clear();
        game.Library.Famous.Pos = 0;
    }
}

TEST_F(Playback, TheLastGameStaysOnItsFinalPosition) {
    // Uses up 199 of the 200 games, so that startScripted deals the last one.
    for (int i = 0; i < 199; ++i)
        nextHistoricalGameIndex(game.Library.Famous, game.Random);
    startScripted({"e2e4"}, "1-0");  // the 200th deal
    EXPECT_FALSE(historicalGamesRemaining(game.Library.Famous));
    double t = game.State.NextAction;
    updateChessGame(game, settings, t);
    advance(t, 0.72);
    // With no game left to follow, even a decisive result skips the topple. The position stays,
    // and an infinite NextAction keeps any later update from acting.
    EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
    EXPECT_TRUE(game.State.HistoricalFinished);
    EXPECT_EQ(game.State.NextAction, kNever);
    updateChessGame(game, settings, 1e6);
    EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
    EXPECT_EQ(game.State.Board[28], 12);

    // An unfinished last game also stays, once its gap has passed.
    game.Library.Famous.Pos = 199;
    startScripted({"e2e4"}, "*");
    t = game.State.NextAction;
    updateChessGame(game, settings, t);
    advance(t, 0.72);
    // With "*" the usual gap is still set first, so the due time is finite here. Only the update
    // at that time finds the library empty and sets NextAction to kNever.
    const double due = game.State.NextAction;
    EXPECT_LT(due, kNever);
    updateChessGame(game, settings, due);
    EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
    EXPECT_EQ(game.State.NextAction, kNever);
}

TEST_F(Playback, AfterTheLibraryANewGameHoldsNothing) {
    for (int i = 0; i < 200; ++i)
        nextHistoricalGameIndex(game.Library.Famous, game.Random);
    initChessGame(game, settings, 12);
    // The empty game still counts as active. An inactive state would make every update try to
    // start a game again.
    EXPECT_TRUE(game.State.Active);
    EXPECT_FALSE(game.State.Historical);
    EXPECT_TRUE(game.State.Script.empty());
    EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
    EXPECT_EQ(game.State.PhaseStart, 12);
    EXPECT_EQ(game.State.NextAction, kNever);
    updateChessGame(game, settings, 1e6);
    EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
    EXPECT_EQ(boardRecordFault(game.State.Board, game.Pieces), "");
}

TEST_F(Playback, NothingMovesForABadPendingPiece) {
    startFreshBoard();
    game.State.Pending = ChessMove{};
    game.State.Pending.From = 12;
    game.State.Pending.To = 28;
    // A fresh board's ids run from 0 to 31, so 40 names no piece. Both the animation and the
    // commit must leave the board and the script index as they were.
    game.State.Pending.PieceID = 40;
    const Board before = game.State.Board;
    animatePendingMove(game, settings, 1);
    finishPendingMove(game, settings, 1);
    EXPECT_EQ(game.State.Board, before);
    EXPECT_EQ(game.State.ScriptIndex, 0);
}

}  // namespace
