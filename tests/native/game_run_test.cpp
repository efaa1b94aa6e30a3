// A whole run of the library on a simulated 60 Hz clock: every game dealt once, every phase in
// its order and for its duration, the gallery filled with each game's captures and emptied
// between games, and the run ending on the last game's final position with nothing due.
#include <algorithm>
#include <cmath>

#include "chess_test_support.h"
#include "historical_final_positions.h"

namespace {

// What a replayed capture and a gallery entry have in common, so that the two can be compared. The
// time at which an entry fades in is left out, as a replay has none.
struct CaptureRecord {
    PieceKind Kind;
    bool White;    // the captured piece
    bool ByWhite;  // the capturing side

    bool operator==(const CaptureRecord& o) const {
        return Kind == o.Kind && White == o.White && ByWhite == o.ByWhite;
    }
};

// The scalar part of the game state, cheap to copy every frame.
struct Snapshot {
    ::Phase Phase;
    double PhaseStart;
    double NextAction;
    int ScriptIndex;
    double TitleStart;
};

Snapshot snapshot(const ChessGameState& state) {
    return {state.Phase, state.PhaseStart, state.NextAction, state.ScriptIndex,
            state.HistoricalTitleStart};
}

// The order of the row is kept, so comparing rows also checks that captures appear in the order
// they were made.
std::vector<CaptureRecord> galleryRow(const std::vector<CapturedPieceDisplay>& row) {
    std::vector<CaptureRecord> out;
    for (const CapturedPieceDisplay& d : row)
        out.push_back({d.Kind, d.White, d.CapturedByWhite});
    return out;
}

constexpr double kStep = 1.0 / 60;
// Allows for rounding where a time difference falls right on a limit.
constexpr double kSlack = 1e-9;
constexpr double kGapMin = 0.4;
constexpr double kGapMax = 1.0;
constexpr double kFirstMoveWait = 2.3 + 0.45;

// Runs once for each value of the parameter, which says whether the moving hand is shown. The
// check methods are called from the test's frame loop and share the counters below.
class LibraryRun : public ChessStateTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Each game's captures in order, from a replay through the library's own move reading.
    std::vector<std::vector<CaptureRecord>> expectedCaptures() {
        std::vector<std::vector<CaptureRecord>> all;
        for (const HistoricalGame& g : historicalGames()) {
            // The replay uses the fixture's own game, so it overwrites board, script and pending
            // move. It has to be finished before the timed run starts.
            startFreshBoard();
            game.State.Script.assign(g.Moves.begin(), g.Moves.end());
            std::vector<CaptureRecord> captures;
            for (const char* mv : g.Moves) {
                std::optional<ChessMove> move = readMove(mv);
                // An unreadable move cuts the replay short. The game's list then ends early, and
                // the run's own checks on moves and captures would show the difference.
                if (!move) break;
                // The victim is noted before the move is committed, while the board still stands
                // as the move found it.
                if (move->CaptureID >= 0) {
                    const PieceInstance& victim = game.Pieces[move->CaptureID];
                    captures.push_back(
                        {victim.Kind, victim.White, game.Pieces[move->PieceID].White});
                }
                // finishPendingMove takes its move from State.Pending and not as an argument, so
                // the move must be stored there first.
                game.State.Pending = *move;
                finishPendingMove(game, settings, 0);
            }
            all.push_back(captures);
        }
        return all;
    }

    // Checks the phase left and the time it lasted.
    void checkDuration(const Snapshot& before, double t) {
        double duration = 0;
        switch (before.Phase) {
            // This phase has no fixed length but lasts until NextAction. It must end on the first
            // frame at or after that time: if due at 3.16, the frame at 3.15 is too early and the
            // one at 3.1667 is right.
            case Phase::AwaitMove:
                EXPECT_GE(t, before.NextAction);
                EXPECT_LT(t - kStep, before.NextAction);
                return;
            case Phase::CaptureReach:
                duration = 0.58;
                break;
            case Phase::CaptureGlow:
                duration = settings.CaptureGlowSec;
                break;
            case Phase::CaptureBurst:
                duration = 0.72;
                break;
            case Phase::MoveAnimation:
                duration = effectivePieceMoveDuration(settings);
                break;
            case Phase::MateTopple:
                duration = 1.55;
                break;
            case Phase::MateGlow:
                duration = 0.65;
                break;
            case Phase::MateBurst:
                duration = 0.85;
                break;
            case Phase::FadeIn:
                duration = 1.05;
                break;
            // FadeOut lands here too. It belongs to games without a winner or with unreadable
            // moves, and this run expects neither.
            default:
                ADD_FAILURE() << "left phase " << static_cast<int>(before.Phase);
                return;
        }
        // A phase can only end on a frame, so it may run over by less than one step. A 0.72 s
        // phase is 43.2 frames long and ends on the 44th, after 0.7333 s.
        const double elapsed = t - before.PhaseStart;
        EXPECT_GE(elapsed, duration - kSlack) << "phase " << static_cast<int>(before.Phase);
        EXPECT_LT(elapsed, duration + kStep + kSlack) << "phase " << static_cast<int>(before.Phase);
    }

    // A new game has just been dealt: it is the next of the deal, on a fresh board, with an
    // empty gallery and its first move after the title and a gap.
    void checkNewGame(double t) {
        // Guards the index into the deal's order on the next line. A failed ASSERT leaves only
        // this method, so the caller must look at HasFailure to stop the test.
        ASSERT_LT(gamesSeen_, 200);
        const int k = game.Library.Famous.Order[gamesSeen_++];
        const HistoricalGame& g = historicalGames()[k];
        currentGame_ = k;
        EXPECT_EQ(game.State.HistoricalTitle, std::string(g.White) + " v " + g.Black);
        EXPECT_EQ(game.State.HistoricalYear, g.Year);
        EXPECT_EQ(game.State.HistoricalResult, g.Result);
        ASSERT_EQ(static_cast<int>(game.State.Script.size()), g.Moves.size());
        EXPECT_EQ(game.State.HistoricalTitleStart, t);
        EXPECT_EQ(game.State.ScriptIndex, 0);
        EXPECT_TRUE(game.State.WhiteToMove);
        EXPECT_TRUE(game.CapturedByWhite.empty());
        EXPECT_TRUE(game.CapturedByBlack.empty());
        EXPECT_EQ(fenPlacement(game.State.Board, game.Pieces),
                  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
        // The wait is counted from the deal, so the fade-in runs within it and does not add to it.
        const double wait = game.State.NextAction - t;
        EXPECT_GE(wait, kFirstMoveWait + kGapMin - kSlack);
        EXPECT_LT(wait, kFirstMoveWait + kGapMax);
    }

    // The game's last move is committed: its final position and all its captures are shown.
    void checkGameEnd(const std::vector<CaptureRecord>& expected) {
        // Called on the frame of the last commit, before any later phase can clear the board for
        // the next game.
        const HistoricalGame& g = historicalGames()[currentGame_];
        SCOPED_TRACE(game.State.HistoricalTitle);
        EXPECT_EQ(game.State.ScriptIndex, g.Moves.size());
        EXPECT_EQ(fenPlacement(game.State.Board, game.Pieces),
                  historicalFinalPlacements()[currentGame_]);
        EXPECT_EQ(boardRecordFault(game.State.Board, game.Pieces), "");
        // The gallery keeps one row for each capturing side, so the expected captures are split
        // the same way, each row in playing order.
        std::vector<CaptureRecord> byWhite, byBlack;
        for (const CaptureRecord& c : expected)
            (c.ByWhite ? byWhite : byBlack).push_back(c);
        EXPECT_TRUE(galleryRow(game.CapturedByWhite) == byWhite);
        EXPECT_TRUE(galleryRow(game.CapturedByBlack) == byBlack);
        ++gamesEnded_;
    }

    // The number of games dealt so far, which is also the place in the deal's order of the next
    // one.
    int gamesSeen_ = 0;
    int gamesEnded_ = 0;
    // The current game's index in historicalGames(), not its place in the deal; -1 until the first
    // deal is checked.
    int currentGame_ = -1;
};

TEST_P(LibraryRun, PlaysEveryGameOnceAndEndsOnTheLastPosition) {
    settings.ShowMovingHand = GetParam();
    settings.DisplayCapturedPieces = true;
    settings.MoveGapMode = MoveGap::Random;
    settings.MoveGapMinSec = kGapMin;
    settings.MoveGapMaxSec = kGapMax;
    // Must come before the resets below, since the replay leaves its last game behind in the
    // shared state.
    const std::vector<std::vector<CaptureRecord>> captures = expectedCaptures();
    game.Library.Famous.Order.clear();
    game.Library.Famous.Pos = 0;
    // The two variants use different seeds, so they play the library in different orders and with
    // different gaps.
    game.Random.seed(GetParam() ? 99 : 5);

    // A default state is inactive, which makes the next update deal a game as it would at
    // start-up.
    game.State = ChessGameState();
    updateChessGame(game, settings, 0);  // an inactive state deals the first game at once
    checkNewGame(0);
    ASSERT_FALSE(HasFailure());

    long frame = 0;
    // 60 frames * 60 s * 60 min * 24 h = 5,184,000 frames, a bound that turns a run that never
    // ends into a failure.
    const long maxFrames = 60L * 60 * 60 * 24;  // a simulated day
    int moves = 0, captureCount = 0, mateSequences = 0;
    double t = 0;
    // Waiting for a move that is infinitely far off is how the end of the library shows itself.
    while (!(game.State.Phase == Phase::AwaitMove && std::isinf(game.State.NextAction))) {
        ASSERT_LT(++frame, maxFrames);
        // The time is computed from the frame number and not summed up, so rounding errors do not
        // build up over hours of simulated play.
        t = frame * kStep;
        const Snapshot before = snapshot(game.State);
        const size_t galleryBefore = game.CapturedByWhite.size() + game.CapturedByBlack.size();
        updateChessGame(game, settings, t);
        const Snapshot after = snapshot(game.State);
        // Comparing PhaseStart as well catches a phase that is left and entered again within one
        // update.
        if (after.Phase == before.Phase && after.PhaseStart == before.PhaseStart) continue;

        checkDuration(before, t);
        EXPECT_EQ(after.PhaseStart, t);
        const size_t galleryAfter = game.CapturedByWhite.size() + game.CapturedByBlack.size();
        // The pending move is kept through all the phases of a capture, so it still names both
        // pieces when the burst ends.
        const bool capture = game.State.Pending.CaptureID >= 0;
        switch (before.Phase) {
            case Phase::AwaitMove:
                EXPECT_EQ(after.ScriptIndex, before.ScriptIndex);
                if (!capture)
                    EXPECT_EQ(after.Phase, Phase::MoveAnimation);
                else
                    EXPECT_EQ(after.Phase,
                              settings.ShowMovingHand ? Phase::CaptureReach : Phase::CaptureGlow);
                break;
            case Phase::CaptureReach:
                EXPECT_EQ(after.Phase, Phase::CaptureGlow);
                break;
            case Phase::CaptureGlow:
                EXPECT_EQ(after.Phase, Phase::CaptureBurst);
                break;
            case Phase::CaptureBurst: {
                EXPECT_EQ(after.Phase, Phase::MoveAnimation);
                // One capture adds exactly one entry, and it does so as the burst ends, not when
                // the move is committed.
                ASSERT_EQ(galleryAfter, galleryBefore + 1);
                const bool byWhite = game.Pieces[game.State.Pending.PieceID].White;
                const auto& row = byWhite ? game.CapturedByWhite : game.CapturedByBlack;
                EXPECT_EQ(row.back().Kind, game.Pieces[game.State.Pending.CaptureID].Kind);
                EXPECT_EQ(row.back().FadeInStart, t);
                EXPECT_FALSE(game.Pieces[game.State.Pending.CaptureID].Alive);
                ++captureCount;
                break;
            }
            case Phase::MoveAnimation:
                ++moves;
                EXPECT_EQ(after.ScriptIndex, before.ScriptIndex + 1);
                // Between moves only the gap applies, 0.4 to 1.0 s, without the title's wait.
                if (after.ScriptIndex < static_cast<int>(game.State.Script.size())) {
                    EXPECT_EQ(after.Phase, Phase::AwaitMove);
                    EXPECT_GE(after.NextAction - t, kGapMin - kSlack);
                    EXPECT_LT(after.NextAction - t, kGapMax);
                } else {
                    checkGameEnd(captures[currentGame_]);
                    const bool blackLost = game.State.HistoricalResult == "1-0";
                    // Every game but the last goes straight from its final move into the toppling
                    // of the loser's king. The last has no successor, so it stays where it is.
                    if (historicalGamesRemaining(game.Library.Famous)) {
                        EXPECT_EQ(after.Phase, Phase::MateTopple);
                        EXPECT_EQ(game.State.MateLosingWhite, !blackLost);
                        EXPECT_EQ(game.State.MateKingID,
                                  findKingID(!blackLost, game.State.Board, game.Pieces));
                        EXPECT_GE(game.State.MateKingID, 0);
                        ++mateSequences;
                    } else {
                        EXPECT_EQ(after.Phase, Phase::AwaitMove);
                        EXPECT_TRUE(game.State.HistoricalFinished);
                    }
                }
                break;
            case Phase::MateTopple:
                EXPECT_EQ(after.Phase, Phase::MateGlow);
                break;
            case Phase::MateGlow:
                EXPECT_EQ(after.Phase, Phase::MateBurst);
                break;
            case Phase::MateBurst:
                EXPECT_EQ(after.Phase, Phase::FadeIn);
                // The old game's captures and position are gone by the time FadeIn begins, because
                // the new game is dealt on this same frame.
                checkNewGame(t);
                break;
            case Phase::FadeIn:
                EXPECT_EQ(after.Phase, Phase::AwaitMove);
                // The fade must not push back the first move: its due time was fixed at the deal,
                // at least 3.15 s ahead, and the fade takes only 1.05 s of that.
                EXPECT_EQ(after.NextAction, before.NextAction);
                break;
            default:
                ADD_FAILURE() << "unexpected phase " << static_cast<int>(before.Phase);
        }
        // Stops at the first bad frame, with its time and game number, so that one fault does not
        // repeat itself over the rest of the run.
        ASSERT_FALSE(HasFailure()) << "at " << t << " s, game " << gamesSeen_;
    }

    EXPECT_EQ(gamesSeen_, 200);
    EXPECT_EQ(gamesEnded_, 200);
    // One fewer than the games, because the last one ends without a mate sequence.
    EXPECT_EQ(mateSequences, 199);
    // The number of single moves, White's and Black's counted apart, in all 200 games; it has to
    // change whenever a game's move list does.
    EXPECT_EQ(moves, 15861);
    size_t expectedCaptureCount = 0;
    for (const auto& c : captures)
        expectedCaptureCount += c.size();
    EXPECT_EQ(static_cast<size_t>(captureCount), expectedCaptureCount);
    // Sorts a copy, leaving the deal itself alone. If the sorted order reads 0, 1, 2 up to 199, no
    // game was left out or dealt twice.
    std::vector<int> order = game.Library.Famous.Order;
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(order[i], i);
    EXPECT_FALSE(historicalGamesRemaining(game.Library.Famous));

    // Nothing is due any more: an hour later the last game still stands on its final position.
    const std::string finalPosition = historicalFinalPlacements()[currentGame_];
    // One update for each second of the hour.
    for (int i = 1; i <= 3600; ++i)
        updateChessGame(game, settings, t + i);
    EXPECT_EQ(game.State.Phase, Phase::AwaitMove);
    EXPECT_TRUE(std::isinf(game.State.NextAction));
    EXPECT_EQ(fenPlacement(game.State.Board, game.Pieces), finalPosition);
    EXPECT_EQ(boardRecordFault(game.State.Board, game.Pieces), "");
    EXPECT_EQ(game.State.HistoricalTitle, std::string(historicalGames()[currentGame_].White) +
                                              " v " + historicalGames()[currentGame_].Black);
    RecordProperty("simulated_seconds", std::to_string(t));
}

// Bool() supplies false and true, so the whole library is played both without and with the hand.
INSTANTIATE_TEST_SUITE_P(HandShownOrNot, LibraryRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithHand" : "WithoutHand";
                         });

}  // namespace
