/*
 * Scans a source of games to its end and writes one line per game or problem, then the summary.
 * Working in bounded steps keeps only one step's games in memory.
 */
#include "chess/game_check.h"

#include <vector>

#include "chess/game_source.h"

namespace {

// The games of a step are held until they are written, so steps stay small.
constexpr uint64_t kCheckBudgetBytes = 4 * kScanChunkBytes;

std::string knownOr(const std::string& text, const char* unknown) {
    return text.empty() ? unknown : text;
}

// "game 3: Paul Morphy v Duke of Brunswick, 1858, 1-0, mate: e2e4 e7e5 ..."
void writePlayable(const SourceGame& g, std::ostream& out) {
    // The caller must have checked that g.Game holds a value; it is dereferenced here without a
    // test.
    const PlayableGame& game = *g.Game;
    out << g.Label << ": " << knownOr(game.White, "?") << " v " << knownOr(game.Black, "?");
    if (!game.Year.empty()) out << ", " << game.Year;
    out << ", " << game.Result;
    if (game.Mate) out << ", mate";
    out << ':';
    for (const std::string& move : game.Moves)
        out << ' ' << move;
    out << '\n';
}

}  // namespace

bool writeGameSourceCheck(const std::string& path, std::ostream& out) {
    GameSourceScan scan = beginGameSourceScan(path, true);
    std::vector<SourceGame> ended;
    while (!scan.Done) {
        continueGameSourceScan(scan, kCheckBudgetBytes, &ended);
        for (const SourceGame& g : ended) {
            if (g.Game) {
                writePlayable(g, out);
            } else if (g.Label.empty()) {
                // An entry without a label has no game to name, so its reason stands alone on the
                // line.
                out << g.Reason << '\n';
            } else {
                out << g.Label << " skipped: " << g.Reason << '\n';
            }
        }
        // The vector is reused by the next step, so the games already written are dropped first.
        ended.clear();
    }
    out << gameSourceSummary(scan) << '\n';
    return !scan.Playable.empty();
}
