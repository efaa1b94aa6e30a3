// The PGN reader beside an established tool: Debian's pgn-extract, asked for the games it accepts
// in coordinate notation (-Wuci), must accept and refuse the same games of the hard cases, and
// of the library's PGN source, with the same moves. Skipped where pgn-extract is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "tests/fuzz/pgn_reader_case.h"
#include "tests/helpers/source_tree.h"

namespace {

struct ReadGame {
    std::string Event;
    std::string Moves;  // coordinate texts joined by spaces, promotion letters in lower case
};

std::string pgnExtract() {
    for (const char* path : {"/usr/games/pgn-extract", "/usr/bin/pgn-extract"}) {
        if (access(path, X_OK) == 0) return path;
    }
    return "";
}

std::string lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

bool isResult(const std::string& word) {
    return word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*";
}

// The games pgn-extract writes out, in file order. A game it writes without moves is one it
// could not read, and is left out.
std::vector<ReadGame> pgnExtractGames(const std::string& tool, const std::string& file) {
    const std::string command = tool + " -s -V -C -N -Wuci '" + file + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    if (pipe) pclose(pipe);
    std::vector<ReadGame> games;
    std::istringstream lines(output);
    const std::string eventTag = "[Event \"";
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, eventTag.size(), eventTag) == 0) {
            games.push_back({line.substr(eventTag.size(), line.rfind('"') - eventTag.size()), ""});
        } else if (!games.empty() && !line.empty() && line[0] != '[') {
            std::istringstream words(line);
            for (std::string word; words >> word;) {
                if (isResult(word)) continue;
                std::string& moves = games.back().Moves;
                moves += (moves.empty() ? "" : " ") + lowered(word);
            }
        }
    }
    std::vector<ReadGame> played;
    for (const ReadGame& g : games) {
        if (!g.Moves.empty()) played.push_back(g);
    }
    return played;
}

// The games our reader accepts, in file order.
std::vector<ReadGame> ourGames(const std::string& file) {
    std::vector<ReadGame> games;
    for (const PgnGameEnd& end :
         pgn_reader_case::readGames(sourceTreeFile(file), std::string_view::npos)) {
        if (!end.Game) continue;
        std::string moves;
        for (const std::string& m : end.Game->Moves)
            moves += (moves.empty() ? "" : " ") + m;
        games.push_back({end.Game->Event, moves});
    }
    return games;
}

TEST(PgnExtractCompare, SameGamesAcceptedWithTheSameMoves) {
    const std::string tool = pgnExtract();
    if (tool.empty()) GTEST_SKIP() << "pgn-extract is not installed";
    for (const char* file : {"tests/pgn/hard_cases.pgn", "data/historical_games.pgn"}) {
        SCOPED_TRACE(file);
        const std::vector<ReadGame> theirs = pgnExtractGames(tool, sourceTreePath(file));
        const std::vector<ReadGame> ours = ourGames(file);
        ASSERT_FALSE(theirs.empty());
        // Both name each accepted game by its event, in order; so the lists name the refused.
        ASSERT_EQ(ours.size(), theirs.size());
        for (size_t i = 0; i < ours.size(); ++i) {
            EXPECT_EQ(ours[i].Event, theirs[i].Event) << i;
            EXPECT_EQ(ours[i].Moves, theirs[i].Moves) << ours[i].Event;
        }
    }
}

}  // namespace
