// Whether anyone can see the frames: the display switched off (Windows' console display state,
// the X server's DPMS level), the window unmapped or fully covered, a preview's host hidden or
// minimised. The shells gather the facts from their platforms; the frame loop draws nothing and
// waits for a change while none of the frames would be seen.
#pragma once

#include <cstdint>
#include <vector>

struct DisplayWatch {
    bool DisplayOff = false;    // the monitor the run draws on is off
    bool WindowUnseen = false;  // the drawing window is unmapped or fully covered
    bool HostHidden = false;    // a preview's host window (or one of its owners) does not show
};

bool framesAreSeen(const DisplayWatch& watch);

// The console display state a power setting notification carries: 0 off, 1 on, 2 dimmed (still
// seen); anything else is taken as on, so that an unknown value never stops the drawing.
bool displayOffForConsoleState(uint32_t state);

// The DPMS power level (0 on, 1 standby, 2 suspend, 3 off) while DPMS is enabled: any level but
// on has the monitor dark. With DPMS disabled the level means nothing.
bool displayOffForDpms(bool enabled, int powerLevel);

// An X visibility state (0 unobscured, 1 partially obscured, 2 fully obscured).
bool unseenForVisibility(int visibilityState);

// One window of a preview's host chain, from the drawing window's parent up to the top.
struct HostWindowState {
    bool Visible;
    bool Minimised;
};
// The host hides the preview when any window of the chain is hidden or minimised.
bool hostChainHidden(const std::vector<HostWindowState>& chain);
