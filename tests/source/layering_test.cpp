// The folders of the program form one-way layers: a small portable base, then geometry and the
// settings, the chess game, the hand, the scene, the title, the drawing, and the shells on top.
// Every #include of the sources is checked against the layer it comes from, and Windows' header
// only appears in Windows files, so the structure a newcomer reads stays the structure there is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each folder and the folders below it that it may include from.
const std::map<std::string, std::set<std::string>> kLayers = {
    {"base", {}},
    {"geometry", {"base"}},
    {"settings", {"base"}},
    {"chess", {"base", "geometry", "settings"}},
    {"hand", {"base", "geometry", "settings", "chess"}},
    {"scene", {"base", "geometry", "settings", "chess", "hand"}},
    {"title", {"base", "geometry", "settings", "chess", "scene"}},
    {"render", {"base", "geometry", "settings", "chess", "hand", "scene", "title"}},
    {"settings_dialog", {"base", "settings"}},
    {"shell",
     {"base", "geometry", "settings", "chess", "hand", "scene", "title", "render",
      "settings_dialog"}},
    {"data", {"base", "geometry", "chess", "hand"}},
};

bool isSource(const fs::path& p) {
    return p.extension() == ".cpp" || p.extension() == ".h";
}

// The project folder an #include "folder/file.h" line names; empty for any other line.
std::string includedFolder(const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z_]+)/[^"]+")");
    std::smatch m;
    return std::regex_search(line, m, include) ? m[1].str() : "";
}

struct Violation {
    std::string File;
    std::string Include;
};

std::vector<Violation> layeringViolations() {
    std::vector<Violation> found;
    const fs::path root = VANTREL_SOURCE_DIR;
    for (const auto& [folder, allowed] : kLayers) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            if (!isSource(entry.path())) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                const std::string target = includedFolder(line);
                if (target.empty() || target == folder || !kLayers.count(target)) continue;
                if (!allowed.count(target))
                    found.push_back({folder + "/" + entry.path().filename().string(), line});
            }
        }
    }
    return found;
}

TEST(Layering, EveryIncludeGoesToALowerLayer) {
    for (const Violation& v : layeringViolations())
        ADD_FAILURE() << v.File << " breaks the layering with: " << v.Include;
}

TEST(Layering, EveryFolderOfTheProgramHasItsLayer) {
    const std::set<std::string> notProgram = {"tests",   "tools", "bench",     "docs",
                                              "scripts", "cmake", "resources", "build"};
    for (const auto& entry : fs::directory_iterator(VANTREL_SOURCE_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name[0] == '.' || notProgram.count(name)) continue;
        EXPECT_TRUE(kLayers.count(name)) << name << "/ has no place in the layering";
    }
}

TEST(Layering, OnlyWindowsFilesIncludeWindowsHeaders) {
    static const std::regex windowsHeader(R"(^\s*#\s*include\s*<(windows|commctrl|shellapi)\.h>)");
    const fs::path root = VANTREL_SOURCE_DIR;
    for (const auto& layer : kLayers) {
        for (const auto& entry : fs::directory_iterator(root / layer.first)) {
            const std::string name = entry.path().stem().string();
            const bool windowsFile =
                name.size() >= 4 && name.compare(name.size() - 4, 4, "_win") == 0;
            if (!isSource(entry.path()) || windowsFile) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                if (std::regex_search(line, windowsHeader))
                    ADD_FAILURE() << layer.first << "/" << entry.path().filename().string()
                                  << " is portable but includes " << line;
            }
        }
    }
}

}  // namespace
