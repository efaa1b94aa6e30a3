/*
 * Judges a lost context against the caller's list of past renewal instants, then drops it whatever
 * the verdict, and records and tries a new one only if allowed. The request parser shares no state
 * with this.
 */
#include "shell/context_renewal.h"

#include <algorithm>

namespace {

// Drops the renewals that lie a whole window before `now`.
void forgetOldRenewals(ContextRenewals& renewals, int64_t now) {
    auto& times = renewals.Times;
    times.erase(std::remove_if(times.begin(), times.end(),
                               [now](int64_t t) { return now - t >= kContextRenewalWindowNanos; }),
                times.end());
}

}  // namespace

bool mayRenewContext(const ContextRenewals& renewals, int64_t now) {
    const auto recent =
        std::count_if(renewals.Times.begin(), renewals.Times.end(),
                      [now](int64_t t) { return now - t < kContextRenewalWindowNanos; });
    // With renewals at 0, 10 and 20 s, a loss at 59 s is refused; at 60 s the first no longer
    // counts, so it is allowed.
    return recent < kMostContextRenewals;
}

bool renewLostContext(ContextRenewals& renewals, RunDrawing& drawing, int64_t now,
                      const ContextPorts& ports) {
    const bool allowed = mayRenewContext(renewals, now);
    ports.DropLost();
    forgetContextObjects(drawing);
    if (!allowed) return false;
    forgetOldRenewals(renewals, now);
    // Recorded before the attempt, so a failed making uses up budget too.
    renewals.Times.push_back(now);
    return ports.MakeNew();
}

ContextFaultRequests contextFaultRequests(std::string_view text) {
    ContextFaultRequests requests;
    size_t start = 0;
    // A text without a final newline ends with start at size + 1; after a final newline one empty
    // line is read, matching nothing.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line == "lose_context") ++requests.Losses;
        if (line == "refuse_context") ++requests.Refusals;
        start = end + 1;
    }
    return requests;
}
