#include "chess/game_library.h"

#include <algorithm>

namespace {

// The famous games' indexes come first in the deal when both kinds play.
size_t famousOffset(const GameLibrary& library) {
    return library.Source == GameSource::Both ? static_cast<size_t>(historicalGames().size()) : 0;
}

bool scanning(const GameLibrary& library) {
    return library.Scan && !library.Scan->Done && !library.GaveUp;
}

// How many games the deal draws from: the famous ones when both play, and the user's found so
// far. Once the user's source is given up the deal keeps what it holds.
size_t dealtFrom(const GameLibrary& library) {
    if (library.GaveUp || !library.Scan) return library.Deal.Order.size();
    return famousOffset(library) + std::min(library.Scan->Playable.size(), kMostLibraryGames);
}

// The user's games will not play: the famous games play instead of them, or alone.
void giveUp(GameLibrary& library, const std::string& why) {
    if (library.GaveUp) return;
    library.GaveUp = true;
    library.Notice = "your games cannot be played: " + why +
                     (library.Source == GameSource::Both ? "; only the famous games play"
                                                         : "; the famous games play instead");
    if (library.Source != GameSource::Both) return;
    // The user's games still to come leave the deal; the famous ones stay in it as they were,
    // all of them there from now on, since the deal draws from what it holds.
    std::vector<uint32_t>& order = library.Deal.Order;
    const uint32_t famous = static_cast<uint32_t>(famousOffset(library));
    while (order.size() < famous)
        order.push_back(static_cast<uint32_t>(order.size()));
    const auto undealt = order.begin() + static_cast<std::ptrdiff_t>(library.Deal.Dealt);
    order.erase(std::stable_partition(undealt, order.end(),
                                      [famous](uint32_t index) { return index < famous; }),
                order.end());
}

// Gives the source up once it has been read to its end without a playable game.
void giveUpWhenEmpty(GameLibrary& library) {
    const GameSourceScan& scan = *library.Scan;
    if (scan.Done && scan.Playable.empty()) giveUp(library, gameSourceSummary(scan));
}

std::optional<PlayableGame> nextFamousStandIn(GameLibrary& library, RandomSource& random) {
    const std::optional<int> index = nextHistoricalGameIndex(library.Famous, random);
    if (!index) return std::nullopt;
    return famousGame(*index);
}

// The user's game at this index of the scan, read back from its file; a run of failures gives
// the source up, since its files have then changed since they were read.
std::optional<PlayableGame> readBack(GameLibrary& library, size_t index) {
    std::string problem;
    std::optional<PlayableGame> game =
        readGameAt(library.Scan->Files, library.Scan->Playable[index], &problem);
    if (game) {
        library.FailedReadBacks = 0;
        return game;
    }
    if (++library.FailedReadBacks >= kMostFailedReadBacks) giveUp(library, problem);
    return std::nullopt;
}

// The next game of the deal: a famous one by its index, or one of the user's read back. Games
// that no longer read back are passed over.
std::optional<PlayableGame> dealFromSource(GameLibrary& library, RandomSource& random) {
    const size_t famous = famousOffset(library);
    for (;;) {
        const std::optional<uint32_t> index =
            dealNextGame(library.Deal, dealtFrom(library), random);
        if (!index) return std::nullopt;
        if (*index < famous) return famousGame(static_cast<int>(*index));
        if (std::optional<PlayableGame> game = readBack(library, *index - famous)) return game;
        // Given up, a deal of the user's games alone is over; one of both holds only famous
        // games from now on.
        if (library.GaveUp && library.Source == GameSource::Mine) return std::nullopt;
    }
}

}  // namespace

PlayableGame famousGame(int index) {
    const HistoricalGame& g = historicalGames()[index];
    PlayableGame game;
    game.White = g.White;
    game.Black = g.Black;
    game.Year = g.Year;
    const ConstList<HistoricalGamePlace> places = historicalGamePlaces();
    if (index < places.size()) {
        game.Event = places[index].Event;
        game.Place = places[index].Location;
    }
    game.Result = g.Result;
    game.Mate = g.Mate;
    game.Moves.assign(g.Moves.begin(), g.Moves.end());
    return game;
}

GameLibrary openGameLibrary(const Settings& s) {
    GameLibrary library;
    library.Source = s.GameSource;
    if (library.Source == GameSource::Famous) return library;
    library.Scan = beginGameSourceScan(s.GamesPath);
    giveUpWhenEmpty(library);
    return library;
}

void continueGameLibraryScan(GameLibrary& library, uint64_t byteBudget) {
    if (!scanning(library)) return;
    GameSourceScan& scan = *library.Scan;
    continueGameSourceScan(scan, byteBudget);
    // The rest of a source past the places kept is not read: none of it could be dealt.
    if (scan.Playable.size() >= kMostLibraryGames) scan.Done = true;
    giveUpWhenEmpty(library);
}

bool gameLibraryScanning(const GameLibrary& library) {
    return scanning(library);
}

std::optional<PlayableGame> dealLibraryGame(GameLibrary& library, RandomSource& random) {
    switch (library.Source) {
        case GameSource::Famous:
            return nextFamousStandIn(library, random);
        case GameSource::Both:
            return dealFromSource(library, random);
        case GameSource::Mine:
            break;
    }
    if (!library.GaveUp) {
        if (std::optional<PlayableGame> game = dealFromSource(library, random)) return game;
        // Every game found has been dealt, and the scan has found them all.
        if (!library.GaveUp && !scanning(library)) return std::nullopt;
    }
    return nextFamousStandIn(library, random);
}

bool libraryGamesRemaining(const GameLibrary& library) {
    const bool famousLeft = historicalGamesRemaining(library.Famous);
    switch (library.Source) {
        case GameSource::Famous:
            return famousLeft;
        case GameSource::Both:
            return scanning(library) || library.Deal.Dealt < dealtFrom(library);
        case GameSource::Mine:
            break;
    }
    if (library.GaveUp) return famousLeft;
    return scanning(library) || library.Deal.Dealt < dealtFrom(library);
}

std::optional<std::string> takeGameLibraryNotice(GameLibrary& library) {
    if (library.Notice.empty()) return std::nullopt;
    std::string notice = std::move(library.Notice);
    library.Notice.clear();
    return notice;
}
