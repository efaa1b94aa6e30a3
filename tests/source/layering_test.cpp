// The folders of the program form one-way layers: a small portable base, then geometry and the
// settings, the chess game, the hand, the scene, the title, the drawing, and the shells on top.
// Every #include of the sources is checked against the layer it comes from, and a platform's
// headers only appear in that platform's files (*_win, *_linux), which live only in the folders
// that have a platform part, so the structure a newcomer reads stays the structure there is.
// (That the portable libraries link nothing of a platform is checked on the built libraries:
// tests/check_libraries.sh.)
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
    {"settings_dialog", {"base", "settings", "chess"}},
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
    const std::set<std::string> notProgram = {"tests",   "tools", "bench",     "toolbox", "docs",
                                              "scripts", "cmake", "resources", "build"};
    for (const auto& entry : fs::directory_iterator(VANTREL_SOURCE_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name[0] == '.' || notProgram.count(name)) continue;
        EXPECT_TRUE(kLayers.count(name)) << name << "/ has no place in the layering";
    }
}

// The platform a file or a header belongs to.
enum class Platform { Portable, Windows, Linux, OffscreenMesa };

const char* platformName(Platform p) {
    switch (p) {
        case Platform::Windows:
            return "Windows";
        case Platform::Linux:
            return "Linux";
        case Platform::OffscreenMesa:
            return "OSMesa";
        default:
            return "portable";
    }
}

// A source file's platform, from its name: *_win.* and *_linux.*, the rest portable.
Platform filePlatform(const fs::path& file) {
    const std::string stem = file.stem().string();
    const auto endsWith = [&](const std::string& end) {
        return stem.size() > end.size() &&
               stem.compare(stem.size() - end.size(), end.size(), end) == 0;
    };
    if (endsWith("_win")) return Platform::Windows;
    if (endsWith("_linux")) return Platform::Linux;
    return Platform::Portable;
}

// The platform whose header an #include line names: the system's own headers of Windows, X11,
// GLX, EGL, FreeType, fontconfig, libpng and OSMesa, and our own platform headers (*_win.h,
// *_linux.h). Portable for any other line.
Platform includedPlatform(const std::string& line) {
    static const std::vector<std::pair<std::regex, Platform>> kHeaders = {
        {std::regex(
             R"(^\s*#\s*include\s*<(windows|commctrl|commdlg|shellapi|shlobj|timeapi|mmsystem)\.h>)",
             std::regex::icase),
         Platform::Windows},
        {std::regex(R"(^\s*#\s*include\s*<(winuser|wingdi|winreg|winbase)\.h>)", std::regex::icase),
         Platform::Windows},
        {std::regex(
             R"(^\s*#\s*include\s*<(X11/|EGL/|GL/glx|ft2build\.h|freetype/|fontconfig/|png\.h))"),
         Platform::Linux},
        {std::regex(R"(^\s*#\s*include\s+FT_[A-Z0-9_]+_H)"), Platform::Linux},
        {std::regex(R"(^\s*#\s*include\s*<GL/osmesa\.h>)"), Platform::OffscreenMesa},
        {std::regex(R"(^\s*#\s*include\s*"[^"]*_win\.h")"), Platform::Windows},
        {std::regex(R"(^\s*#\s*include\s*"[^"]*_linux\.h")"), Platform::Linux},
    };
    for (const auto& [header, platform] : kHeaders) {
        if (std::regex_search(line, header)) return platform;
    }
    return Platform::Portable;
}

// The folders whose files are compiled on both platforms: the program's and the portable tests.
std::vector<std::string> portableCodeFolders() {
    std::vector<std::string> folders = {"tests/native"};
    for (const auto& layer : kLayers)
        folders.push_back(layer.first);
    return folders;
}

// A file including a header of a platform other than its own: a portable file including any
// platform header, a Windows file a Linux one, any program file OSMesa.
std::vector<Violation> platformHeaderViolations(const fs::path& root,
                                                const std::vector<std::string>& folders) {
    std::vector<Violation> found;
    for (const std::string& folder : folders) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            if (!isSource(entry.path())) continue;
            const Platform own = filePlatform(entry.path());
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                const Platform header = includedPlatform(line);
                if (header != Platform::Portable && header != own)
                    found.push_back({folder + "/" + entry.path().filename().string() + " (" +
                                         platformName(own) + ")",
                                     line});
            }
        }
    }
    return found;
}

TEST(Layering, EveryFileIncludesOnlyItsOwnPlatformsHeaders) {
    for (const Violation& v : platformHeaderViolations(VANTREL_SOURCE_DIR, portableCodeFolders()))
        ADD_FAILURE() << v.File << " includes another platform's header: " << v.Include;
}

// The check itself, on files written for it: each planted include is found, and only those.
TEST(Layering, PlantedPlatformIncludesAreFound) {
    const fs::path root = fs::temp_directory_path() / "vantrel_layering_plants";
    fs::remove_all(root);
    fs::create_directories(root / "chess");
    const std::vector<std::pair<std::string, std::string>> files = {
        {"chess/board.cpp", "#include <windows.h>"},
        {"chess/moves.cpp", "#include <X11/Xlib.h>"},
        {"chess/glyphs.cpp", "#include FT_FREETYPE_H"},
        {"chess/context.cpp", "#include <GL/osmesa.h>"},
        {"chess/shell.cpp", "#include \"shell/shell_win.h\""},
        {"chess/egl_linux.cpp", "#include <EGL/egl.h>"},
        {"chess/gdi_win.cpp", "#include <GL/glx.h>"},
        {"chess/plain.cpp", "#include <GL/gl.h>\n#include \"chess/board.h\""},
    };
    for (const auto& [name, include] : files)
        std::ofstream(root / name) << include << "\n";
    std::set<std::string> flagged;
    for (const Violation& v : platformHeaderViolations(root, {"chess"}))
        flagged.insert(v.File.substr(0, v.File.find(' ')));
    fs::remove_all(root);
    EXPECT_EQ(flagged,
              (std::set<std::string>{"chess/board.cpp", "chess/moves.cpp", "chess/glyphs.cpp",
                                     "chess/context.cpp", "chess/shell.cpp", "chess/gdi_win.cpp"}));
}

// The folders that have a platform part, and the platforms they have one for: the shells, the
// settings' storage, the settings window and the title's text rasteriser. Anywhere else a
// platform file would stand outside its platform's library, among portable code.
const std::map<std::string, std::set<Platform>> kPlatformParts = {
    {"shell", {Platform::Windows, Platform::Linux}},
    {"settings", {Platform::Windows, Platform::Linux}},
    {"settings_dialog", {Platform::Windows}},
    {"title", {Platform::Windows, Platform::Linux}},
};

TEST(Layering, PlatformFilesLiveInTheFoldersWithAPlatformPart) {
    const fs::path root = VANTREL_SOURCE_DIR;
    for (const auto& layer : kLayers) {
        const auto parts = kPlatformParts.find(layer.first);
        for (const auto& entry : fs::directory_iterator(root / layer.first)) {
            const Platform platform = filePlatform(entry.path());
            if (!isSource(entry.path()) || platform == Platform::Portable) continue;
            EXPECT_TRUE(parts != kPlatformParts.end() && parts->second.count(platform))
                << layer.first << "/" << entry.path().filename().string() << " is a "
                << platformName(platform) << " file in a folder without a "
                << platformName(platform) << " part";
        }
    }
}

}  // namespace
