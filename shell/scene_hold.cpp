/*
 * Turns a request's text into moments at which the drawn scene time stands still, and keeps the
 * state between frames. Once a trigger has fixed the time they count from, heldSceneTime stops at
 * each moment in turn, and takeHeldReport must announce that hold before a release can end it.
 * Behind carries the time lost to holds into later frames.
 */
#include "shell/scene_hold.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace {

// Lets the scene go on from the time it was held at.
void endHold(SceneHold& hold, double clockTime) {
    if (!hold.Holding) return;
    hold.Holding = false;
    // Held at 5 and let go at clock time 12, the scene lags by 7 and resumes at 5.
    hold.Behind = clockTime - hold.HeldAt;
    ++hold.Next;
}

// The comma-separated times, each a number of seconds at or after 0; none when one is not.
std::optional<std::vector<double>> parseHoldTimes(const std::string& text) {
    std::vector<double> times;
    std::istringstream list(text);
    for (std::string t; std::getline(list, t, ',');) {
        char* end = nullptr;
        const double seconds = std::strtod(t.c_str(), &end);
        // The empty test is needed because strtod reads nothing there yet stops at the terminator;
        // the negated comparison also turns away NaN.
        if (t.empty() || *end != '\0' || !(seconds >= 0)) return std::nullopt;
        times.push_back(seconds);
    }
    return times;
}

}  // namespace

std::optional<HoldRequest> parseHoldRequest(const std::string& text) {
    std::istringstream file(text);
    std::string line;
    if (!std::getline(file, line)) return std::nullopt;
    std::istringstream words(line);
    std::string verb, times;
    HoldRequest request;
    if (!(words >> verb >> request.Id >> times) || verb != "hold") return std::nullopt;
    std::optional<std::vector<double>> seconds = parseHoldTimes(times);
    if (!seconds) return std::nullopt;
    request.Times = std::move(*seconds);
    std::string pattern;
    // The expression is the rest of the line, so it may contain spaces.
    std::getline(words >> std::ws, pattern);
    if (!pattern.empty()) {
        try {
            request.Trigger = std::regex(pattern, std::regex::extended);
        } catch (const std::regex_error&) {
            return std::nullopt;
        }
    }
    while (std::getline(file, line)) {
        if (line.rfind("release", 0) == 0) ++request.Releases;
    }
    return request;
}

bool takeHoldRequest(SceneHold& hold, std::optional<HoldRequest> request, double clockTime) {
    // Only the release count is taken over, so a hold in progress and its trigger time survive a
    // reread.
    if (request && hold.Request && request->Id == hold.Request->Id) {
        hold.Request->Releases = request->Releases;
        return false;
    }
    // Ending a hold advances Next, so Next is zeroed afterwards.
    endHold(hold, clockTime);
    hold.Request = std::move(request);
    hold.Next = 0;
    hold.TriggerTime.reset();
    if (!hold.Request) return false;
    if (!hold.Request->Trigger) hold.TriggerTime = 0;
    return true;
}

void noteHoldMoment(SceneHold& hold, const std::string& line, double sceneTime) {
    if (!hold.Request || hold.TriggerTime || !hold.Request->Trigger) return;
    if (std::regex_search(line, *hold.Request->Trigger)) hold.TriggerTime = sceneTime;
}

double heldSceneTime(SceneHold& hold, double clockTime, double frameStep) {
    // Next counts from 0: the second hold (Next 1) needs two release lines.
    if (hold.Holding && hold.HeldReported &&
        static_cast<size_t>(hold.Request->Releases) > hold.Next) {
        endHold(hold, clockTime);
    }
    if (hold.Holding) return hold.HeldAt;
    double drawn = clockTime - hold.Behind;
    const bool waiting = hold.Request && hold.Next < hold.Request->Times.size();
    if (waiting && hold.LastDrawn && drawn > *hold.LastDrawn + frameStep) {
        drawn = *hold.LastDrawn + frameStep;
        // The excess joins the lag for good: with LastDrawn 4, a step of 0.02 and 4.5 due, 4.02 is
        // drawn and Behind grows by 0.48.
        hold.Behind = clockTime - drawn;
    }
    if (waiting && hold.TriggerTime) {
        const double target = *hold.TriggerTime + hold.Request->Times[hold.Next];
        if (drawn >= target) {
            hold.Holding = true;
            // A target already passed, as with times 5,3, holds at the last drawn time, so the
            // scene never runs backwards.
            hold.HeldAt = hold.LastDrawn ? std::max(target, *hold.LastDrawn) : target;
            hold.HeldReported = false;
            drawn = hold.HeldAt;
        }
    }
    hold.LastDrawn = drawn;
    return drawn;
}

std::optional<std::string> takeHeldReport(SceneHold& hold) {
    if (!hold.Holding || hold.HeldReported) return std::nullopt;
    hold.HeldReported = true;
    return "held " + hold.Request->Id + " " + std::to_string(hold.Next + 1) + " " +
           std::to_string(hold.HeldAt);
}
