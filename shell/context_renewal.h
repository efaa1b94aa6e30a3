// A lost OpenGL context (a driver reset or update): the rule that makes a new one or ends the run,
// the renewal itself through the platform's ports, and the lines of the diagnostic build's
// request file that provoke a loss. The shells call renewLostContext when a present fails or the
// context reports a reset; the run then goes on where it was, or ends as on input.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "render/run.h"

// At most this many renewals within this long: a driver that loses every context it makes
// ends the run instead of keeping it busy making new ones.
constexpr int kMostContextRenewals = 3;
constexpr int64_t kContextRenewalWindowNanos = 60'000'000'000;

// The instants (monotonic nanoseconds) of a run's renewals within the last window.
struct ContextRenewals {
    std::vector<int64_t> Times;
};

// Whether a loss at `now` may be met with a new context.
bool mayRenewContext(const ContextRenewals& renewals, int64_t now);

// What a shell does with its contexts.
struct ContextPorts {
    // Lets go of the lost context: none current, the context deleted, its handle forgotten.
    std::function<void()> DropLost;
    // A new context current on the same drawable, in the state a run's context starts in; false,
    // with nothing held, when none can be made.
    std::function<bool()> MakeNew;
};

// Drops the lost context, forgets the drawing's objects in it and makes a new one, unless the
// renewals so far use up the budget. True when the run goes on in a new context (its display
// lists, title texture and multisampled framebuffer are made again by the next frame, the game
// going on where it was); false when it must end, with no context held.
bool renewLostContext(ContextRenewals& renewals, RunDrawing& drawing, int64_t now,
                      const ContextPorts& ports);

// How many losses and refused context makings the diagnostic build's request file asks for: its
// lines "lose_context" and "refuse_context". The k-th line of each provokes the run's k-th.
struct ContextFaultRequests {
    int Losses = 0;
    int Refusals = 0;
};
ContextFaultRequests contextFaultRequests(std::string_view text);
