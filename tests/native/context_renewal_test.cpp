// A lost OpenGL context without a driver: the renewal's order through stand-in ports (the lost
// context dropped before the drawing's objects are forgotten and a new one made), its budget of
// renewals a minute, the run's end when no context can be made, and the request lines that
// provoke a loss in the diagnostic build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/context_renewal.h"

namespace {

constexpr int64_t kSecond = 1'000'000'000;

// Ports that record what was asked of them; MakeNew succeeds as told.
struct StandInContexts {
    std::vector<std::string> Calls;
    bool MakeSucceeds = true;

    ContextPorts ports() {
        ContextPorts p;
        p.DropLost = [this] { Calls.push_back("drop"); };
        p.MakeNew = [this] {
            Calls.push_back("make");
            return MakeSucceeds;
        };
        return p;
    }
};

// A drawing that holds objects of a context, as one does after a few frames.
RunDrawing drawingWithObjects() {
    RunDrawing drawing;
    drawing.Retained.Board = 1;
    drawing.Retained.BoardFrame = 2;
    drawing.Retained.Lists[{nullptr, MeshListShape::WireLines}].Name = 3;
    drawing.Title.Texture.Name = 4;
    drawing.Title.Texture.Key = "TAL|BOTVINNIK";
    drawing.Title.Game = 7;
    drawing.Smoothing.WantedSamples = 4;
    drawing.Smoothing.Framebuffer = 5;
    drawing.Smoothing.ColourBuffer = 6;
    drawing.Smoothing.DepthBuffer = 7;
    drawing.Smoothing.Width = 640;
    return drawing;
}

// The drawing holds no object of the lost context, and keeps what outlives it.
void expectObjectsForgotten(const RunDrawing& drawing) {
    EXPECT_EQ(retainedListCount(drawing.Retained), 0u);
    EXPECT_EQ(drawing.Retained.Board, 0u);
    EXPECT_EQ(drawing.Title.Texture.Name, 0u);
    EXPECT_TRUE(drawing.Title.Texture.Key.empty()) << "the texture is made again";
    EXPECT_EQ(drawing.Title.Game, 7) << "the title stays placed for its game";
    EXPECT_EQ(drawing.Smoothing.Framebuffer, 0u);
    EXPECT_EQ(drawing.Smoothing.ColourBuffer, 0u);
    EXPECT_EQ(drawing.Smoothing.Width, 0);
    EXPECT_EQ(drawing.Smoothing.WantedSamples, 4) << "the smoothing goes on in the new context";
}

TEST(ContextRenewal, DropsTheLostContextForgetsItsObjectsAndMakesANewOne) {
    StandInContexts contexts;
    ContextRenewals renewals;
    RunDrawing drawing = drawingWithObjects();
    EXPECT_TRUE(renewLostContext(renewals, drawing, 10 * kSecond, contexts.ports()));
    EXPECT_EQ(contexts.Calls, (std::vector<std::string>{"drop", "make"}));
    expectObjectsForgotten(drawing);
    EXPECT_EQ(renewals.Times, std::vector<int64_t>{10 * kSecond});
}

TEST(ContextRenewal, EndsTheRunWhenNoNewContextCanBeMade) {
    StandInContexts contexts;
    contexts.MakeSucceeds = false;
    ContextRenewals renewals;
    RunDrawing drawing = drawingWithObjects();
    EXPECT_FALSE(renewLostContext(renewals, drawing, kSecond, contexts.ports()));
    EXPECT_EQ(contexts.Calls, (std::vector<std::string>{"drop", "make"}));
    expectObjectsForgotten(drawing);
}

// A driver that loses every context it makes ends the run after a few renewals, never spinning;
// losses far apart are each met with a new context.
TEST(ContextRenewal, AFewRenewalsAMinuteAtMost) {
    struct Case {
        const char* what;
        std::vector<int64_t> losses;  // seconds
        std::vector<bool> renewed;    // the answer to each
        int makes;                    // new contexts tried in all
    } cases[] = {
        {"one a frame", {1, 1, 1, 1, 1}, {true, true, true, false, false}, 3},
        {"one a second", {1, 2, 3, 4}, {true, true, true, false}, 3},
        {"one every 30 s", {0, 30, 60, 90, 120, 150}, {true, true, true, true, true, true}, 6},
        {"three, then one a minute after the first", {0, 1, 2, 60}, {true, true, true, true}, 4},
        {"three, then one just within the minute", {0, 1, 2, 59}, {true, true, true, false}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInContexts contexts;
        ContextRenewals renewals;
        RunDrawing drawing;
        for (size_t i = 0; i < c.losses.size(); ++i) {
            EXPECT_EQ(renewLostContext(renewals, drawing, c.losses[i] * kSecond, contexts.ports()),
                      c.renewed[i])
                << "loss " << i;
        }
        int makes = 0;
        for (const std::string& call : contexts.Calls)
            makes += call == "make";
        EXPECT_EQ(makes, c.makes);
        EXPECT_LE(renewals.Times.size(), static_cast<size_t>(kMostContextRenewals));
    }
}

TEST(ContextRenewal, MayRenewCountsOnlyTheLastMinute) {
    ContextRenewals renewals{{0, 10 * kSecond, 20 * kSecond}};
    EXPECT_FALSE(mayRenewContext(renewals, 30 * kSecond));
    EXPECT_FALSE(mayRenewContext(renewals, 60 * kSecond - 1));
    EXPECT_TRUE(mayRenewContext(renewals, 60 * kSecond));
    EXPECT_TRUE(mayRenewContext(ContextRenewals{}, 0));
}

TEST(ContextRenewal, RequestLinesAskForLossesAndRefusals) {
    struct Case {
        const char* text;
        int losses, refusals;
    } cases[] = {
        {"", 0, 0},
        {"hold lost 2.0\nlose_context\n", 1, 0},
        {"hold lost 2.0\r\nlose_context\r\nrefuse_context\r\n", 1, 1},
        {"lose_context\nlose_context\nrefuse_context", 2, 1},
        {"hold x 1\nrelease\nlose_contexts\n lose_context\nLOSE_CONTEXT\n", 0, 0},
        {"lose_context", 1, 0},
    };
    for (const Case& c : cases) {
        const ContextFaultRequests r = contextFaultRequests(c.text);
        EXPECT_EQ(r.Losses, c.losses) << c.text;
        EXPECT_EQ(r.Refusals, c.refusals) << c.text;
    }
}

}  // namespace
