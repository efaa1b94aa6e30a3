/*
 * Finds the games of a PGN file or folder without holding their text, then reads single games back
 * and deals them in random order. beginGameSourceScan settles the list of files, and
 * continueGameSourceScan is called until it returns true. Everything that must survive between
 * calls sits in the GameSourceScan: the file index, and the reader with its offset and half-read
 * game. The stream does not survive, so each call reopens the current file and seeks. readGameAt
 * starts a fresh reader at a recorded location, and dealNextGame works on indexes alone.
 */
#include "chess/game_source.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "base/text.h"

namespace {

namespace fs = std::filesystem;

// Opening a file counts as this many bytes of a scan's budget, so a folder of many small files
// is spread over calls too.
constexpr uint64_t kFileOpenCost = 4096;

fs::path pathOf(const std::string& utf8) {
    return fs::u8path(utf8);
}

std::string nameOf(const std::string& utf8Path) {
    return pathOf(utf8Path).filename().u8string();
}

// A name as a message shows it: a file's name may hold any byte but the slash.
std::string quoted(const std::string& name) {
    return "\"" + printableText(name) + "\"";
}

bool hasPgnExtension(const fs::path& path) {
    std::string extension = path.extension().u8string();
    // Lowered by hand for ASCII letters only, so the result does not depend on the locale: ".PGN"
    // and ".Pgn" both match.
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".pgn";
}

// The folder's .pgn files sorted by name; false when the folder cannot be listed.
bool listPgnFiles(const fs::path& folder, std::vector<std::string>& files) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return false;
    std::vector<fs::path> found;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) return false;
        std::error_code kindError;
        // A file whose kind cannot be found out counts as not regular and is left out; its own
        // error code keeps that from ending the listing.
        if (hasPgnExtension(it->path()) && it->is_regular_file(kindError)) found.push_back(*it);
    }
    // A directory is listed in no particular order, so sorting is what makes file indexes and game
    // order repeatable. Names compare byte by byte: "B.pgn" comes before "a.pgn".
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().u8string() < b.filename().u8string();
    });
    for (const fs::path& p : found)
        files.push_back(p.u8string());
    return true;
}

void keepReason(GameSourceScan& scan, const std::string& reason) {
    if (static_cast<int>(scan.Reasons.size()) < kKeptScanReasons) scan.Reasons.push_back(reason);
}

// The note is tied to scan.FileIndex, so it has to be made before nextFile moves on.
void noteFile(GameSourceScan& scan, const std::string& note, std::vector<SourceGame>* ended) {
    keepReason(scan, note);
    if (ended) ended->push_back({{scan.FileIndex, 0}, 0, "", std::nullopt, note});
}

std::string gameLabel(const GameSourceScan& scan, int64_t number) {
    const std::string game = "game " + std::to_string(number);
    return scan.Folder ? printableText(nameOf(scan.Files[scan.FileIndex])) + ", " + game : game;
}

// Books one ended game: a playable one adds its location to the scan, any other adds to Skipped
// and perhaps to Reasons. The number comes from the reader, which is replaced for each file, so it
// restarts at 1 there.
void takeGame(GameSourceScan& scan, PgnGameEnd& end, std::vector<SourceGame>* ended) {
    ++scan.FileGames;
    SourceGame game;
    game.Where = {scan.FileIndex, end.Offset};
    game.Number = end.Number;
    game.Label = gameLabel(scan, end.Number);
    // Four thousand million games would be a file of some hundred gigabytes; past that they are
    // not dealt.
    if (end.Game && scan.Playable.size() < std::numeric_limits<uint32_t>::max()) {
        scan.Playable.push_back(game.Where);
        // The scan itself keeps only the location; the game goes to the caller through `ended`, or
        // is dropped when that is null.
        game.Game = std::move(end.Game);
    } else {
        ++scan.Skipped;
        // The reader gives a reason with every game it does not hand over, so an empty one here
        // means a playable game beyond the limit.
        game.Reason = end.Skip.empty() ? "too many games" : end.Skip;
        keepReason(scan, game.Label + ": " + game.Reason);
    }
    if (ended) ended->push_back(std::move(game));
}

// A new reader resets the offset, the game count and the search for a byte order mark together.
// KeepMoves is the caller's choice and has to be carried across.
void nextFile(GameSourceScan& scan) {
    const bool keepMoves = scan.Reader.KeepMoves;
    ++scan.FileIndex;
    scan.FileGames = 0;
    scan.Reader = PgnReader();
    scan.Reader.KeepMoves = keepMoves;
    // Once this is true FileIndex may lie one past the last file, so Files must not be indexed
    // with it.
    scan.Done = scan.FileIndex >= scan.Files.size();
}

// The last game may have no text after it to end it, so the reader is asked for it first. takeGame
// then raises FileGames, which the test for a file without games relies on.
void endFile(GameSourceScan& scan, std::vector<SourceGame>* ended) {
    if (std::optional<PgnGameEnd> last = endPgnBytes(scan.Reader)) takeGame(scan, *last, ended);
    if (scan.FileGames == 0)
        noteFile(scan, "no games in " + quoted(nameOf(scan.Files[scan.FileIndex])), ended);
    nextFile(scan);
}

// Feeds a chunk of the current file to the reader, taking the games that end in it.
void feedChunk(GameSourceScan& scan, std::string_view bytes, std::vector<SourceGame>* ended) {
    std::optional<PgnGameEnd> end;
    while (!bytes.empty()) {
        // The reader stops after each ended game, so a chunk may take several rounds. It can
        // return 0 when it gives up an oversized game, but it has then switched to Resync and
        // takes bytes on the next round, so the loop still ends.
        const size_t read = readPgnBytes(scan.Reader, bytes, end);
        bytes.remove_prefix(read);
        if (end) takeGame(scan, *end, ended);
    }
}

// Reads up to `want` bytes (at most the chunk's size) from the offset into the chunk.
uint64_t readChunk(std::ifstream& in, uint64_t offset, std::string& chunk, uint64_t want) {
    // A read that met the end of the file leaves the fail bit set, and seekg would then do
    // nothing.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in) return 0;
    in.read(chunk.data(), static_cast<std::streamsize>(std::min<uint64_t>(want, chunk.size())));
    // A short count is normal near the end of the file; 0 is what the callers take as its end.
    return static_cast<uint64_t>(in.gcount());
}

}  // namespace

GameSourceScan beginGameSourceScan(const std::string& path, bool keepMoves) {
    GameSourceScan scan;
    scan.Path = path;
    scan.Reader.KeepMoves = keepMoves;
    std::error_code error;
    const fs::file_status status =
        path.empty() ? fs::file_status() : fs::status(pathOf(path), error);
    if (path.empty()) {
        scan.Problem = "no file or folder chosen";
    } else if (status.type() == fs::file_type::not_found) {
        // Tested before the error code, because a missing path may set that as well.
        scan.Problem = quoted(path) + " does not exist";
    } else if (error) {
        scan.Problem = "cannot read " + quoted(path);
    } else if (fs::is_directory(status)) {
        scan.Folder = true;
        if (!listPgnFiles(pathOf(path), scan.Files)) {
            scan.Problem = "cannot read the folder " + quoted(path);
        } else if (scan.Files.empty()) {
            scan.Problem = "no .pgn files in " + quoted(path);
        }
    } else if (fs::is_regular_file(status)) {
        scan.Files.push_back(path);
    } else {
        scan.Problem = quoted(path) + " is not a file or a folder";
    }
    // Without a problem, Files holds at least one entry, so the first continueGameSourceScan can
    // index it.
    scan.Done = !scan.Problem.empty();
    return scan;
}

bool continueGameSourceScan(GameSourceScan& scan, uint64_t byteBudget,
                            std::vector<SourceGame>* ended) {
    // The buffer follows the budget within the two limits: a budget of 0 gives 4096 bytes, 10000
    // gives 10000, and a million gives 65536.
    std::string chunk(std::clamp(byteBudget, kLeastScanRead, kScanChunkBytes), '\0');
    std::ifstream in;
    uint64_t spent = 0;
    bool open = false;
    // The test for 0 lets a call with no budget still do one step. With 10000 on a new large file,
    // opening takes 4096 and the read gets the other 5904. With 5000 only 904 would be left, so
    // the read is raised to 4096 and the call spends 8192.
    while (!scan.Done && (spent == 0 || spent < byteBudget)) {
        const std::string& file = scan.Files[scan.FileIndex];
        if (!open) {
            // One stream serves all files in turn. Closing it when nothing is open sets the fail
            // bit, which clear removes.
            in.close();
            in.clear();
            in.open(pathOf(file), std::ios::binary);
            // A file counts once, when its reading begins; a call goes on where the last ended.
            if (scan.Reader.Offset == 0) spent += kFileOpenCost;
            if (!in) {
                noteFile(scan, "cannot read " + quoted(nameOf(file)), ended);
                nextFile(scan);
                continue;
            }
            open = true;
        }
        // What is left of the budget, but a little at least, so every call gets on.
        const uint64_t want = std::clamp<uint64_t>(byteBudget > spent ? byteBudget - spent : 0,
                                                   kLeastScanRead, chunk.size());
        // The reader's offset grows by exactly the bytes it has taken, so it is also the place of
        // the next read.
        const uint64_t size = readChunk(in, scan.Reader.Offset, chunk, want);
        spent += size;
        if (size == 0) {
            endFile(scan, ended);
            open = false;
            continue;
        }
        const std::string_view bytes(chunk.data(), size);
        // PGN is text: a NUL byte means a file of another kind (or UTF-16 text), read no further.
        const size_t nul = bytes.find('\0');
        // Without a NUL, nul is npos and substr gives the whole chunk. With one, games that end
        // before it still count, while a game still being read is dropped with the old reader.
        feedChunk(scan, bytes.substr(0, nul), ended);
        if (nul != std::string_view::npos) {
            noteFile(scan, quoted(nameOf(file)) + " is not a text file", ended);
            nextFile(scan);
            open = false;
        }
    }
    return scan.Done;
}

std::string gameSourceSummary(const GameSourceScan& scan) {
    if (!scan.Problem.empty()) return scan.Problem;
    const size_t playable = scan.Playable.size();
    std::string line;
    if (playable == 0 && scan.Skipped == 0) {
        line = "no games";
    } else {
        // Reached with no playable games too, when some were skipped: "0 games, 2 skipped: ...".
        line = std::to_string(playable) + (playable == 1 ? " game" : " games");
        if (scan.Skipped > 0) line += ", " + std::to_string(scan.Skipped) + " skipped";
    }
    if (!scan.Reasons.empty()) line += ": " + scan.Reasons.front();
    return line;
}

std::optional<PlayableGame> readGameAt(const std::vector<std::string>& files, GameLocation where,
                                       std::string* problem) {
    auto fail = [&](const std::string& why) -> std::optional<PlayableGame> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    if (where.File >= files.size()) return fail("no such game");
    const std::string& file = files[where.File];
    std::ifstream in(pathOf(file), std::ios::binary);
    if (!in) return fail("cannot read " + quoted(nameOf(file)));
    PgnReader reader;
    reader.KeepMoves = true;
    // Starting at the game's first byte makes the reader open the same game there; at any offset
    // but 0 it also looks for no byte order mark.
    reader.Offset = where.Offset;
    std::string chunk(kScanChunkBytes, '\0');
    std::optional<PgnGameEnd> end;
    // A game ends within its bound; past it, the file no longer holds the game found there.
    while (!end && reader.Offset - where.Offset <= kLargestGameBytes + kScanChunkBytes) {
        const uint64_t size = readChunk(in, reader.Offset, chunk, chunk.size());
        if (size == 0) {
            end = endPgnBytes(reader);
            break;
        }
        std::string_view bytes(chunk.data(), size);
        while (!bytes.empty() && !end)
            bytes.remove_prefix(readPgnBytes(reader, bytes, end));
    }
    // A first game that begins at another byte than the recorded one shows that the text has
    // moved.
    if (!end || end->Offset != where.Offset) return fail(quoted(nameOf(file)) + " has changed");
    if (!end->Game) return fail(end->Skip);
    return std::move(end->Game);
}

// Order[0, Dealt) holds the games already dealt and the rest those still to come. Newly found
// indexes join at the end, so they never disturb the dealt part.
std::optional<uint32_t> dealNextGame(GameDeal& deal, size_t found, RandomSource& random) {
    while (deal.Order.size() < found && deal.Order.size() < std::numeric_limits<uint32_t>::max())
        deal.Order.push_back(static_cast<uint32_t>(deal.Order.size()));
    if (deal.Dealt >= deal.Order.size()) return std::nullopt;
    // At least 1 after the test above, so left - 1 cannot wrap around.
    const size_t left = deal.Order.size() - deal.Dealt;
    const size_t pick =
        deal.Dealt + std::min(static_cast<size_t>(uniformDraw(random) * left), left - 1);
    // With Order {0, 1, 2, 3}, Dealt 1 and a draw of 0.5, left is 3 and pick is 1 + 1 = 2. The
    // swap gives {0, 2, 1, 3}, index 2 is returned and Dealt becomes 2.
    std::swap(deal.Order[deal.Dealt], deal.Order[pick]);
    return deal.Order[deal.Dealt++];
}
