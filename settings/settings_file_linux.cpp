#include "settings/settings_file_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "settings/settings_json.h"
#include "settings/settings_store.h"

namespace {

constexpr const char* kSettingsRelativePath = "vantrel/settings.json";
constexpr const char* kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Closes the descriptor on every way out.
struct OpenFile {
    int Descriptor = -1;
    ~OpenFile() {
        if (Descriptor >= 0) close(Descriptor);
    }
};

bool isAbsolutePath(const char* path) {
    return path && path[0] == '/';
}

}  // namespace

std::string settingsFilePath(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory convention says.
    if (isAbsolutePath(xdgConfigHome))
        return std::string(xdgConfigHome) + "/" + kSettingsRelativePath;
    if (home && home[0] != '\0') return std::string(home) + "/.config/" + kSettingsRelativePath;
    return "";
}

std::optional<std::string> readSettingsFileText(const std::string& path) {
    if (path.empty()) return std::nullopt;
    OpenFile file;
    // Non-blocking, so that a FIFO in the file's place cannot hold the start-up.
    file.Descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file.Descriptor < 0) return std::nullopt;
    struct stat info = {};
    if (fstat(file.Descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;

    // Read one byte past the limit, so a longer file is recognised whatever stat said.
    std::string text(kLargestSettingsFile + 1, '\0');
    size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = read(file.Descriptor, &text[filled], text.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    if (filled > kLargestSettingsFile) return std::nullopt;
    text.resize(filled);
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    if (text.compare(0, 3, kUtf8ByteOrderMark) == 0) text.erase(0, 3);
    return text;
}

Settings loadSettingsFile(const std::string& path) {
    std::optional<std::string> text = readSettingsFileText(path);
    if (!text) return clampSettings(defaultSettings());
    return settingsFromStoredText(*text);
}

Settings loadSettings() {
    return loadSettingsFile(settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
}
