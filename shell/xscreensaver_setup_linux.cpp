/*
 * Reads the preferences file under the home folder, has addVantrelDisplayMode work out the new
 * text, and writes to disk only when that reports an added entry. The unchanged text goes to a
 * backup first; then the new text is written to a side file that is renamed over the real one. The
 * helpers pass failures up through errno, which is why they save it around their own clean-up
 * calls.
 */
#include "shell/xscreensaver_setup_linux.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "shell/xscreensaver_list.h"

namespace {

// Starts with a slash because it is joined straight onto the home folder: "/home/u" gives
// "/home/u/.xscreensaver".
constexpr const char* kPreferencesName = "/.xscreensaver";
constexpr const char* kBackupSuffix = ".before-vantrel";
constexpr const char* kNewTextSuffix = ".vantrel-new";

// Writing a list that held only Vantrel would hide XScreenSaver's built-in list, so the file is
// left to XScreenSaver's own settings program, which writes the whole list.
constexpr const char* kHowToWriteTheFile =
    "XScreenSaver's settings program writes it: run xscreensaver-settings, change any setting\n"
    "(for instance Blank After), close it, and run vantrel --add-to-xscreensaver again.\n";

// Returns nothing on failure, with errno telling why; an empty file gives an empty string instead.
std::optional<std::string> readWholeFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // close may change errno, and the caller prints the reason the read failed.
            const int error = errno;
            close(fd);
            errno = error;
            if (got < 0) return std::nullopt;
            return text;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
}

// Creates or replaces the file with the text and the given permission bits.
bool writeWholeFile(const std::string& path, const std::string& text, mode_t mode) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // The mode given to open is cut by the umask and ignored when the file already exists, so it
    // is set again here: with umask 022, 0664 would otherwise become 0644.
    bool ok = fchmod(fd, mode) == 0;
    for (size_t done = 0; ok && done < text.size();) {
        // A write may take only part of the text: if 4096 of 10000 bytes go out, the next round
        // starts at 4096 and asks for 5904.
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        ok = wrote > 0;
        if (ok) done += static_cast<size_t>(wrote);
    }
    // fsync stands before "&& ok" so that it runs even after a failed write. In replaceFile it
    // also puts the text on disk before the rename exposes it.
    ok = fsync(fd) == 0 && ok;
    const int error = errno;
    ok = close(fd) == 0 && ok;
    if (!ok) errno = error;
    return ok;
}

// The file behind the path, so that a preferences file kept elsewhere and linked into the home
// folder is changed where it lives and stays linked.
std::string fileBehind(const std::string& path) {
    char resolved[PATH_MAX];
    // When the path can't be resolved, it is used as it stands.
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Puts the new text in place of the file in one step: a half-written list is never read.
bool replaceFile(const std::string& path, const std::string& text, mode_t mode) {
    const std::string target = fileBehind(path);
    // Kept in the target's own folder, since rename can't move a file across file systems.
    const std::string fresh = target + kNewTextSuffix;
    if (writeWholeFile(fresh, text, mode) && rename(fresh.c_str(), target.c_str()) == 0) {
        return true;
    }
    const int error = errno;
    unlink(fresh.c_str());
    errno = error;
    return false;
}

// Call it before anything else can change errno. It returns the exit code, so callers can return
// its result directly.
int reportFailure(std::FILE* err, const char* what, const std::string& path) {
    std::fprintf(err, "vantrel: cannot %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    return 1;
}

}  // namespace

std::string userHomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset.
    if (home && *home) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

int addToXScreenSaver(const std::string& home, std::FILE* out, std::FILE* err) {
    if (home.empty()) {
        std::fprintf(err, "vantrel: no home folder: HOME is not set\n");
        return 1;
    }
    const std::string path = home + kPreferencesName;
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) return reportFailure(err, "read", path);
        std::fprintf(err,
                     "vantrel: %s does not exist yet, so XScreenSaver uses its built-in list.\n%s",
                     path.c_str(), kHowToWriteTheFile);
        return 1;
    }
    const std::optional<std::string> text = readWholeFile(path);
    if (!text) return reportFailure(err, "read", path);

    const DisplayModeEdit edit = addVantrelDisplayMode(*text);
    switch (edit.Result) {
        case DisplayModeListing::Listed:
            std::fprintf(out, "vantrel: %s already lists vantrel; nothing changed.\n",
                         path.c_str());
            return 0;
        case DisplayModeListing::ListedSwitchedOff:
            std::fprintf(out,
                         "vantrel: %s lists vantrel, switched off; nothing changed.\n"
                         "Tick \"Vantrel\" in xscreensaver-settings to use it.\n",
                         path.c_str());
            return 0;
        case DisplayModeListing::NoProgramsList:
            std::fprintf(err,
                         "vantrel: %s holds no programs list, so XScreenSaver uses its built-in "
                         "list; nothing changed.\n%s",
                         path.c_str(), kHowToWriteTheFile);
            return 1;
        case DisplayModeListing::Added:
            break;
    }
    // stat follows links, so these are the real file's permission bits, without its type bits.
    const mode_t mode = status.st_mode & 07777;
    const std::string backup = path + kBackupSuffix;
    // The backup must be complete before the list is touched; if it fails, the preferences stay as
    // they were. An immediate second run stops at Listed above, so it doesn't overwrite the backup
    // with the edited text.
    if (!writeWholeFile(backup, *text, mode)) return reportFailure(err, "write", backup);
    if (!replaceFile(path, edit.Text, mode)) return reportFailure(err, "write", path);
    std::fprintf(out,
                 "vantrel: added \"%s\" to the programs list in %s;\n"
                 "the file as it was is kept in %s.\n"
                 "Pick \"Vantrel\" in xscreensaver-settings, or leave XScreenSaver in its\n"
                 "random mode to show it among the others.\n",
                 kVantrelDisplayMode, path.c_str(), backup.c_str());
    return 0;
}
