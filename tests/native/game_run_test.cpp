// A whole run of the library on a simulated 60 Hz clock: every game dealt once, every phase in
// its order and for its duration, the gallery filled with each game's captures and emptied
// between games, and the run ending on the last game's final position with nothing due.
#include <algorithm>
#include <cmath>

#include "chess_test_support.h"
#include "historical_final_positions.h"

namespace {

struct CaptureRecord {
    std::string Kind;
    bool White;    // the captured piece
    bool ByWhite;  // the capturing side

    bool operator==(const CaptureRecord& o) const {
        return Kind == o.Kind && White == o.White && ByWhite == o.ByWhite;
    }
};

// The scalar part of the game state, cheap to copy every frame.
struct Snapshot {
    int Phase;
    double PhaseStart;
    double NextAction;
    int ScriptIndex;
    double TitleStart;
};

Snapshot snapshot() {
    return {gameState.Phase, gameState.PhaseStart, gameState.NextAction, gameState.ScriptIndex,
            gameState.HistoricalTitleStart};
}

std::vector<CaptureRecord> galleryRow(const std::vector<CapturedPieceDisplay>& row) {
    std::vector<CaptureRecord> out;
    for (const CapturedPieceDisplay& d : row)
        out.push_back({d.Kind, d.White, d.CapturedByWhite});
    return out;
}

constexpr double kStep = 1.0 / 60;
constexpr double kSlack = 1e-9;
constexpr double kGapMin = 0.4;
constexpr double kGapMax = 1.0;
constexpr double kFirstMoveWait = 2.3 + 0.45;

class LibraryRun : public ChessStateTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Each game's captures in order, from a replay through the library's own move reading.
    static std::vector<std::vector<CaptureRecord>> expectedCaptures() {
        std::vector<std::vector<CaptureRecord>> all;
        for (const HistoricalGame& g : historicalGames) {
            startFreshBoard();
            gameState.Script.assign(g.Moves.begin(), g.Moves.end());
            std::vector<CaptureRecord> captures;
            for (const char* mv : g.Moves) {
                HistoricalMoveReading r = historicalMove(mv);
                if (!r.Ok) break;
                if (r.Move.CaptureID >= 0) {
                    const PieceInstance& victim = pieces[r.Move.CaptureID];
                    captures.push_back({victim.Kind, victim.White, pieces[r.Move.PieceID].White});
                }
                gameState.Pending = r.Move;
                finishPendingMove(0);
            }
            all.push_back(captures);
        }
        return all;
    }

    // Checks the phase left and the time it lasted.
    void checkDuration(const Snapshot& before, double t) {
        double duration = 0;
        switch (before.Phase) {
            case PhaseAwaitMove:
                EXPECT_GE(t, before.NextAction);
                EXPECT_LT(t - kStep, before.NextAction);
                return;
            case PhaseCaptureReach:
                duration = 0.58;
                break;
            case PhaseCaptureGlow:
                duration = settings.CaptureGlowSec;
                break;
            case PhaseCaptureBurst:
                duration = 0.72;
                break;
            case PhaseMoveAnimation:
                duration = effectivePieceMoveDuration();
                break;
            case PhaseMateTopple:
                duration = 1.55;
                break;
            case PhaseMateGlow:
                duration = 0.65;
                break;
            case PhaseMateBurst:
                duration = 0.85;
                break;
            case PhaseFadeIn:
                duration = 1.05;
                break;
            default:
                ADD_FAILURE() << "left phase " << before.Phase;
                return;
        }
        const double elapsed = t - before.PhaseStart;
        EXPECT_GE(elapsed, duration - kSlack) << "phase " << before.Phase;
        EXPECT_LT(elapsed, duration + kStep + kSlack) << "phase " << before.Phase;
    }

    // A new game has just been dealt: it is the next of the deal, on a fresh board, with an
    // empty gallery and its first move after the title and a gap.
    void checkNewGame(double t) {
        ASSERT_LT(gamesSeen_, 200);
        const int k = historicalOrder[gamesSeen_++];
        const HistoricalGame& g = historicalGames[k];
        currentGame_ = k;
        EXPECT_EQ(gameState.HistoricalTitle, std::string(g.White) + " v " + g.Black);
        EXPECT_EQ(gameState.HistoricalYear, g.Year);
        EXPECT_EQ(gameState.HistoricalResult, g.Result);
        ASSERT_EQ(static_cast<int>(gameState.Script.size()), g.Moves.size());
        EXPECT_EQ(gameState.HistoricalTitleStart, t);
        EXPECT_EQ(gameState.ScriptIndex, 0);
        EXPECT_TRUE(gameState.WhiteToMove);
        EXPECT_TRUE(capturedByWhiteDisplays.empty());
        EXPECT_TRUE(capturedByBlackDisplays.empty());
        EXPECT_EQ(fenPlacement(gameState.Board), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
        const double wait = gameState.NextAction - t;
        EXPECT_GE(wait, kFirstMoveWait + kGapMin - kSlack);
        EXPECT_LT(wait, kFirstMoveWait + kGapMax);
    }

    // The game's last move is committed: its final position and all its captures are shown.
    void checkGameEnd(const std::vector<CaptureRecord>& expected) {
        const HistoricalGame& g = historicalGames[currentGame_];
        SCOPED_TRACE(gameState.HistoricalTitle);
        EXPECT_EQ(gameState.ScriptIndex, g.Moves.size());
        EXPECT_EQ(fenPlacement(gameState.Board), historicalFinalPlacements[currentGame_]);
        EXPECT_EQ(boardRecordFault(gameState.Board), "");
        std::vector<CaptureRecord> byWhite, byBlack;
        for (const CaptureRecord& c : expected)
            (c.ByWhite ? byWhite : byBlack).push_back(c);
        EXPECT_TRUE(galleryRow(capturedByWhiteDisplays) == byWhite);
        EXPECT_TRUE(galleryRow(capturedByBlackDisplays) == byBlack);
        ++gamesEnded_;
    }

    int gamesSeen_ = 0;
    int gamesEnded_ = 0;
    int currentGame_ = -1;
};

TEST_P(LibraryRun, PlaysEveryGameOnceAndEndsOnTheLastPosition) {
    settings.ShowMovingHand = GetParam();
    settings.DisplayCapturedPieces = true;
    settings.MoveGapMode = MoveGapRandom;
    settings.MoveGapMinSec = kGapMin;
    settings.MoveGapMaxSec = kGapMax;
    const std::vector<std::vector<CaptureRecord>> captures = expectedCaptures();
    historicalOrder.clear();
    historicalOrderPos = 0;
    rng.seed(GetParam() ? 99 : 5);

    gameState = ChessGameState();
    updateChessGame(0);  // an inactive state deals the first game at once
    checkNewGame(0);
    ASSERT_FALSE(HasFailure());

    long frame = 0;
    const long maxFrames = 60L * 60 * 60 * 24;  // a simulated day
    int moves = 0, captureCount = 0, mateSequences = 0;
    double t = 0;
    while (!(gameState.Phase == PhaseAwaitMove && std::isinf(gameState.NextAction))) {
        ASSERT_LT(++frame, maxFrames);
        t = frame * kStep;
        const Snapshot before = snapshot();
        const size_t galleryBefore =
            capturedByWhiteDisplays.size() + capturedByBlackDisplays.size();
        updateChessGame(t);
        const Snapshot after = snapshot();
        if (after.Phase == before.Phase && after.PhaseStart == before.PhaseStart) continue;

        checkDuration(before, t);
        EXPECT_EQ(after.PhaseStart, t);
        const size_t galleryAfter = capturedByWhiteDisplays.size() + capturedByBlackDisplays.size();
        const bool capture = gameState.Pending.CaptureID >= 0;
        switch (before.Phase) {
            case PhaseAwaitMove:
                EXPECT_EQ(after.ScriptIndex, before.ScriptIndex);
                if (!capture)
                    EXPECT_EQ(after.Phase, PhaseMoveAnimation);
                else
                    EXPECT_EQ(after.Phase,
                              settings.ShowMovingHand ? PhaseCaptureReach : PhaseCaptureGlow);
                break;
            case PhaseCaptureReach:
                EXPECT_EQ(after.Phase, PhaseCaptureGlow);
                break;
            case PhaseCaptureGlow:
                EXPECT_EQ(after.Phase, PhaseCaptureBurst);
                break;
            case PhaseCaptureBurst: {
                EXPECT_EQ(after.Phase, PhaseMoveAnimation);
                ASSERT_EQ(galleryAfter, galleryBefore + 1);
                const bool byWhite = pieces[gameState.Pending.PieceID].White;
                const auto& row = byWhite ? capturedByWhiteDisplays : capturedByBlackDisplays;
                EXPECT_EQ(row.back().Kind, pieces[gameState.Pending.CaptureID].Kind);
                EXPECT_EQ(row.back().FadeInStart, t);
                EXPECT_FALSE(pieces[gameState.Pending.CaptureID].Alive);
                ++captureCount;
                break;
            }
            case PhaseMoveAnimation:
                ++moves;
                EXPECT_EQ(after.ScriptIndex, before.ScriptIndex + 1);
                if (after.ScriptIndex < static_cast<int>(gameState.Script.size())) {
                    EXPECT_EQ(after.Phase, PhaseAwaitMove);
                    EXPECT_GE(after.NextAction - t, kGapMin - kSlack);
                    EXPECT_LT(after.NextAction - t, kGapMax);
                } else {
                    checkGameEnd(captures[currentGame_]);
                    const bool blackLost = gameState.HistoricalResult == "1-0";
                    if (historicalGamesRemaining()) {
                        EXPECT_EQ(after.Phase, PhaseMateTopple);
                        EXPECT_EQ(gameState.MateLosingWhite, !blackLost);
                        EXPECT_EQ(gameState.MateKingID, findKingID(!blackLost, gameState.Board));
                        EXPECT_GE(gameState.MateKingID, 0);
                        ++mateSequences;
                    } else {
                        EXPECT_EQ(after.Phase, PhaseAwaitMove);
                        EXPECT_TRUE(gameState.HistoricalFinished);
                    }
                }
                break;
            case PhaseMateTopple:
                EXPECT_EQ(after.Phase, PhaseMateGlow);
                break;
            case PhaseMateGlow:
                EXPECT_EQ(after.Phase, PhaseMateBurst);
                break;
            case PhaseMateBurst:
                EXPECT_EQ(after.Phase, PhaseFadeIn);
                checkNewGame(t);
                break;
            case PhaseFadeIn:
                EXPECT_EQ(after.Phase, PhaseAwaitMove);
                EXPECT_EQ(after.NextAction, before.NextAction);
                break;
            default:
                ADD_FAILURE() << "unexpected phase " << before.Phase;
        }
        ASSERT_FALSE(HasFailure()) << "at " << t << " s, game " << gamesSeen_;
    }

    EXPECT_EQ(gamesSeen_, 200);
    EXPECT_EQ(gamesEnded_, 200);
    EXPECT_EQ(mateSequences, 199);
    EXPECT_EQ(moves, 15861);
    size_t expectedCaptureCount = 0;
    for (const auto& c : captures)
        expectedCaptureCount += c.size();
    EXPECT_EQ(static_cast<size_t>(captureCount), expectedCaptureCount);
    std::vector<int> order = historicalOrder;
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(order[i], i);
    EXPECT_FALSE(historicalGamesRemaining());

    // Nothing is due any more: an hour later the last game still stands on its final position.
    const std::string finalPosition = historicalFinalPlacements[currentGame_];
    for (int i = 1; i <= 3600; ++i)
        updateChessGame(t + i);
    EXPECT_EQ(gameState.Phase, PhaseAwaitMove);
    EXPECT_TRUE(std::isinf(gameState.NextAction));
    EXPECT_EQ(fenPlacement(gameState.Board), finalPosition);
    EXPECT_EQ(boardRecordFault(gameState.Board), "");
    EXPECT_EQ(gameState.HistoricalTitle, std::string(historicalGames[currentGame_].White) + " v " +
                                             historicalGames[currentGame_].Black);
    RecordProperty("simulated_seconds", std::to_string(t));
}

INSTANTIATE_TEST_SUITE_P(HandShownOrNot, LibraryRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithHand" : "WithoutHand";
                         });

}  // namespace
