// The capture and checkmate bursts: which piece bursts in which phase, the fragments' colour
// and distance along the burst, and their spin.
#include <gtest/gtest.h>

#include "render/burst.h"

namespace {

// Builds the smallest game state a burst depends on, and the tables below vary it and check what
// burstFrameFor makes of it. The state goes in with a piece count of 32 and an absolute time;
// since the phase starts at 10 rather than 0, a result that ignored PhaseStart would show. The
// fragment spin is tested apart, from a fragment number and a progress alone.
ChessGameState gameIn(Phase phase, int captureID, int mateKingID) {
    ChessGameState game;
    game.Active = true;
    game.Phase = phase;
    game.PhaseStart = 10;
    game.Pending.CaptureID = captureID;
    game.MateKingID = mateKingID;
    return game;
}

// With 32 pieces the valid indices are 0 to 31, so a king at 31 bursts and one at 32 does not; -1
// stands for no piece. The mate rows also show that the king is chosen by the phase, whatever
// CaptureID holds.
TEST(BurstFrame, OnlyTheTwoBurstPhasesOfAnActiveGameBurstAPieceInTheList) {
    struct Case {
        const char* Name;
        bool Active;
        ::Phase Phase;
        int CaptureID;
        int MateKingID;
        bool Bursts;
        bool Mate;
        int Index;
    };
    const Case cases[] = {
        {"capture burst", true, Phase::CaptureBurst, 12, 4, true, false, 12},
        {"mate burst", true, Phase::MateBurst, 12, 4, true, true, 4},
        {"mate burst of a captured piece", true, Phase::MateBurst, -1, 31, true, true, 31},
        {"no game", false, Phase::CaptureBurst, 12, 4, false, false, -1},
        {"glow", true, Phase::CaptureGlow, 12, 4, false, false, -1},
        {"move", true, Phase::MoveAnimation, 12, 4, false, false, -1},
        {"mate glow", true, Phase::MateGlow, 12, 4, false, false, -1},
        {"fade-out", true, Phase::FadeOut, 12, 4, false, false, -1},
        {"no capture", true, Phase::CaptureBurst, -1, 4, false, false, -1},
        {"capture past the list", true, Phase::CaptureBurst, 32, 4, false, false, -1},
        {"no king", true, Phase::MateBurst, 12, -1, false, false, -1},
        {"king past the list", true, Phase::MateBurst, 12, 32, false, false, -1},
    };
    for (const Case& c : cases) {
        ChessGameState game = gameIn(c.Phase, c.CaptureID, c.MateKingID);
        // gameIn always makes an active game, so the "no game" row needs this override.
        game.Active = c.Active;
        const BurstFrame b = burstFrameFor(game, 32, 10.3);
        EXPECT_EQ(b.Active, c.Bursts) << c.Name;
        // Rows without a burst are checked for Active alone; their Mate and Index values are
        // placeholders.
        if (!c.Bursts) continue;
        EXPECT_EQ(b.Mate, c.Mate) << c.Name;
        EXPECT_EQ(b.PieceIndex, c.Index) << c.Name;
    }
}

// Progress is the time since the phase start over the burst's length, 0.72 s for a capture and
// 0.85 s for a mate, held within 0 to 1. Green and alpha run linearly: halfway through a capture,
// 0.04 + 0.18 * 0.5 = 0.13 and 1 - 0.35 * 0.5 = 0.825. Distance speeds up instead, with 0.665 of
// the final 2.48 covered by then.
TEST(BurstFrame, ColourAndDistanceAlongEachBurst) {
    struct Case {
        const char* Name;
        ::Phase Phase;
        double SinceStart;
        double Progress, G, B, A, Distance;
    };
    const Case cases[] = {
        {"capture, before its start", Phase::CaptureBurst, -0.2, 0, 0.04, 0.01, 1, 0},
        {"capture, start", Phase::CaptureBurst, 0, 0, 0.04, 0.01, 1, 0},
        {"capture, half", Phase::CaptureBurst, 0.36, 0.5, 0.13, 0.01, 0.825, 0.665},
        {"capture, end", Phase::CaptureBurst, 0.72, 1, 0.22, 0.01, 0.65, 2.48},
        {"capture, past the end", Phase::CaptureBurst, 5, 1, 0.22, 0.01, 0.65, 2.48},
        {"mate, start", Phase::MateBurst, 0, 0, 0.015, 0.005, 1, 0},
        {"mate, half", Phase::MateBurst, 0.425, 0.5, 0.055, 0.005, 0.75, 0.81},
        {"mate, end", Phase::MateBurst, 0.85, 1, 0.095, 0.005, 0.5, 3.02},
    };
    for (const Case& c : cases) {
        const ChessGameState game = gameIn(c.Phase, 3, 4);
        const BurstFrame b = burstFrameFor(game, 32, game.PhaseStart + c.SinceStart);
        ASSERT_TRUE(b.Active) << c.Name;
        EXPECT_NEAR(b.Progress, c.Progress, 1e-12) << c.Name;
        EXPECT_EQ(b.R, 1) << c.Name;
        EXPECT_NEAR(b.G, c.G, 1e-12) << c.Name;
        EXPECT_NEAR(b.B, c.B, 1e-12) << c.Name;
        EXPECT_NEAR(b.A, c.A, 1e-12) << c.Name;
        EXPECT_NEAR(b.Distance, c.Distance, 1e-12) << c.Name;
    }
}

// The starting angle is 11 degrees times the fragment number modulo 7, and a whole burst adds 280
// degrees: fragment 9 at progress 1 gives 2 * 11 + 280 = 302.
TEST(FragmentSpin, StartsTurnedBySevenStepsAndSpinsSteadily) {
    struct Case {
        int Fragment;
        double Progress;
        double Deg;
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 11}, {6, 0, 66}, {7, 0, 0}, {13, 0, 66}, {0, 0.5, 140}, {9, 1, 302},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(fragmentSpinDeg(c.Fragment, c.Progress), c.Deg, 1e-12) << c.Fragment;

    // The expected axis is not of unit length (about 1.32), so a caller must not take it for
    // normalised.
    const Vec3 axis = fragmentSpinAxis({0.6, -0.3, 0.74});
    EXPECT_NEAR(axis.X, -0.1, 1e-12);
    EXPECT_NEAR(axis.Y, -0.45, 1e-12);
    EXPECT_NEAR(axis.Z, 1.24, 1e-12);
}

}  // namespace
