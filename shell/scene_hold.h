// Holding the scene still for a test: a request names moments of the scene ("hold <id>
// <seconds>[,<seconds>...] [<extended regular expression>]", then a "release" line per moment
// let go), and every frame asks which scene time to draw. The diagnostic build's report writer
// reads the request file and writes the report lines; the rules live here, where unit tests reach
// them.
#pragma once

#include <cstddef>
#include <optional>
#include <regex>
#include <string>
#include <vector>

struct HoldRequest {
    std::string Id;
    std::vector<double> Times;
    std::optional<std::regex> Trigger;  // none: the times count from the scene's start
    int Releases = 0;
};

// One run's hold: the request in force and how far it has come.
struct SceneHold {
    std::optional<HoldRequest> Request;
    std::optional<double> TriggerTime;  // the scene time the request's times count from
    size_t Next = 0;                    // the request's next time to hold at
    bool Holding = false;
    double HeldAt = 0;
    bool HeldReported = false;
    double Behind = 0;  // how far the drawn scene lags the clock after the holds so far
    std::optional<double> LastDrawn;  // the scene time of the frame before
};

// The request a request file's text holds: its first line, and the later lines that start with
// "release"; none for an empty or malformed text (a bad time or expression among them).
std::optional<HoldRequest> parseHoldRequest(const std::string& text);

// The request file as read again after it changed (none when it is gone or malformed) at the
// clock's scene time: the same request may only have been released further; another one ends any
// hold and waits for its trigger. True when that armed a new request.
bool takeHoldRequest(SceneHold& hold, std::optional<HoldRequest> request, double clockTime);

// A report line just written for a frame drawn at sceneTime: the trigger of the request?
void noteHoldMoment(SceneHold& hold, const std::string& line, double sceneTime);

// The scene time to draw a frame at, for the clock's scene time and the run's frame interval in
// seconds. A hold ends once its frame has been reported and the test has released it; then the
// scene goes on from where it stood. While a moment is awaited the scene advances at most one
// frame interval a frame, so a busy machine cannot make it leap over the moment.
double heldSceneTime(SceneHold& hold, double clockTime, double frameStep);

// "held <id> <k> <time>" (k counting from 1) once for the hold the last frame was drawn at.
std::optional<std::string> takeHeldReport(SceneHold& hold);
