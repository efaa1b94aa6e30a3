/*
 * Turns raw platform states into yes-or-no answers and joins the flags of a DisplayWatch, where
 * one set flag is enough to make the frames unseen.
 */
#include "shell/display_watch.h"

#include <algorithm>

namespace {

constexpr uint32_t kConsoleDisplayOff = 0;
constexpr int kDpmsOn = 0;
constexpr int kDpmsOff = 3;
constexpr int kFullyObscured = 2;

}  // namespace

bool framesAreSeen(const DisplayWatch& watch) {
    return !watch.DisplayOff && !watch.WindowUnseen && !watch.HostHidden;
}

bool displayOffForConsoleState(uint32_t state) {
    return state == kConsoleDisplayOff;
}

// Level 4 or -1 counts as on, so an unknown level never stops the drawing.
bool displayOffForDpms(bool enabled, int powerLevel) {
    return enabled && powerLevel > kDpmsOn && powerLevel <= kDpmsOff;
}

bool unseenForVisibility(int visibilityState) {
    return visibilityState == kFullyObscured;
}

bool hostChainHidden(const std::vector<HostWindowState>& chain) {
    return std::any_of(chain.begin(), chain.end(),
                       [](const HostWindowState& w) { return !w.Visible || w.Minimised; });
}
