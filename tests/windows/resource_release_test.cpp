// Every acquire has its release, counted: the saver's OpenGL set-up and clean-up with the title's
// fonts, typeface, rasters and texture and the display lists of a drawn frame, the settings window
// with its link font, the settings' registry keys and the precise sleeps' timer, repeated, leave
// the process holding as many GDI objects and kernel handles as before. Wine answers neither
// GetGuiResources nor GetProcessHandleCount, so GDI objects are counted by how many more the
// process can still create, and kernel handles from the system's handle list.
#include <gtest/gtest.h>

#include "shell/shell_win.h"

#include <GL/gl.h>

#include <functional>
#include <vector>

#include "base/text.h"
#include "render/frame_gl.h"
#include "render/retained_geometry.h"
#include "settings/settings_store.h"
#include "settings_dialog/config_window_win.h"
#include "title/title.h"
#include "title/title_fonts.h"
#include "title/title_raster.h"

#include "tests/windows/test_window.h"

namespace {

const std::wstring kKeyName = utf16Ptr(kSettingsKey).value();
const std::wstring kCurrentName = utf16Ptr(kSettingsValue).value();
const std::wstring kOlderName = utf16Ptr(kOlderSettingsValue).value();
constexpr int kRounds = 10;

// How many more GDI objects this process can create now: every object alive takes one place of
// the process's GDI handle table, so a leak shows as a smaller number.
int freeGdiPlaces() {
    std::vector<HRGN> made;
    made.reserve(70000);
    while (HRGN region = CreateRectRgn(0, 0, 1, 1)) {
        made.push_back(region);
        if (made.size() >= 1000000) break;  // no table is that large; stop rather than loop
    }
    for (HRGN region : made)
        DeleteObject(region);
    return static_cast<int>(made.size());
}

// One entry of the system's handle list (SystemHandleInformation, class 16).
struct SystemHandleEntry {
    ULONG OwnerPid;
    BYTE ObjectType;
    BYTE HandleFlags;
    USHORT HandleValue;
    PVOID ObjectPointer;
    ULONG AccessMask;
};

struct SystemHandleList {
    ULONG Count;
    SystemHandleEntry Handles[1];
};

using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

// The kernel handles (registry keys, timers, events, ...) this process holds; -1 when the system
// does not tell.
int openKernelHandles() {
    constexpr ULONG kSystemHandleInformation = 16;
    constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004L);
    static const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return -1;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        ULONG length = 0;
        const LONG status = query(kSystemHandleInformation, buffer.data(),
                                  static_cast<ULONG>(buffer.size()), &length);
        if (status == kInfoLengthMismatch && buffer.size() < (1u << 28)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (status != 0) return -1;
        break;
    }
    const auto* list = reinterpret_cast<const SystemHandleList*>(buffer.data());
    const DWORD self = GetCurrentProcessId();
    int count = 0;
    for (ULONG i = 0; i < list->Count; ++i) {
        if (list->Handles[i].OwnerPid == self) ++count;
    }
    return count;
}

// Nothing of the saver's OpenGL set-up is held any more.
bool holdsNothing(const Saver& saver) {
    const TitleState& title = saver.Run.Drawing.Title;
    return saver.SaverDC == nullptr && saver.SaverGLContext == nullptr &&
           saver.SaverWindow == nullptr && title.Fonts.EmbeddedFontResource == 0 &&
           title.Fonts.Packs.empty() && title.Texture.Name == 0 && title.RasterCache.empty() &&
           retainedListCount(saver.Run.Drawing.Retained) == 0;
}

// One saver window's life as the saver lives it: the OpenGL context and the title fonts from
// initOpenGL, a frame drawn (its display lists compiled), a title drawn into rasters and a
// texture (with Cyrillic and Greek letters from a fallback face), single-line rasters and
// measured widths, then cleanupOpenGL and the window's destruction. False when the set-up failed or
// something is still held afterwards.
bool liveOneSaverWindow() {
    HWND window = createTestWindow(1280, 720);
    if (!window) return false;
    Saver saver;
    TitleState& title = saver.Run.Drawing.Title;
    if (!initOpenGL(saver, window) || title.Fonts.Packs.empty()) {
        cleanupOpenGL(saver);
        DestroyWindow(window);
        return false;
    }
    startRun(saver.Run, defaultSettings(), 1);
    drawFrameGL(saver.Run, 1280, 720, 1);
    const bool listed = retainedListCount(saver.Run.Drawing.Retained) > 0;
    const HistoricalTitleFontPack pack = title.Fonts.Packs.front();
    const bool drawn =
        listed &&
        ensureHistoricalTitleTexture(title, "TAL", "БОТВИННИК", "WORLD CHAMPIONSHIP · ΜΟΣΧΑ · 1960",
                                     pack) &&
        makeHistoricalTextRaster(title.Fonts, title.RasterCache, "REYKJAVÍK", pack.MetaFont, 0.5,
                                 0.5, 0.5) != nullptr &&
        historicalTextWidth(title.Fonts, "FISCHER", pack.MainFont, pack.MainHeight) > 0;
    const HGLRC context = saver.SaverGLContext;
    cleanupOpenGL(saver);
    DestroyWindow(window);
    // The context is gone: deleting it again is refused.
    return drawn && !wglDeleteContext(context) && holdsNothing(saver);
}

// The GDI objects and kernel handles that `rounds` repetitions leave behind, after one round to
// let Windows fill its own caches.
struct Leftovers {
    int GdiObjects;
    int KernelHandles;
};

Leftovers leftoversOf(const std::function<void()>& round, int rounds = kRounds) {
    round();
    const int places = freeGdiPlaces();
    const int handles = openKernelHandles();
    for (int i = 0; i < rounds; ++i)
        round();
    return {places - freeGdiPlaces(), openKernelHandles() - handles};
}

TEST(ResourceRelease, CountersSeeAnObjectAndAHandleLeft) {
    // The two counters themselves, on a font and a registry key held on purpose.
    const int places = freeGdiPlaces();
    const int handles = openKernelHandles();
    ASSERT_GT(places, 1000);
    ASSERT_GT(handles, 0);
    HFONT font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                             0, L"Arial");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(places - freeGdiPlaces(), 1);
    EXPECT_EQ(openKernelHandles() - handles, 1);
    DeleteObject(font);
    RegCloseKey(key);
    EXPECT_EQ(freeGdiPlaces(), places);
    EXPECT_EQ(openKernelHandles(), handles);
}

TEST(ResourceRelease, SaverWindowReleasesContextFontsTypefaceRastersAndTexture) {
    bool allLived = true;
    const Leftovers left = leftoversOf([&] { allLived = liveOneSaverWindow() && allLived; });
    EXPECT_TRUE(allLived);
    EXPECT_EQ(left.GdiObjects, 0) << "GDI objects left by " << kRounds << " saver windows";
    EXPECT_EQ(left.KernelHandles, 0) << "kernel handles left by " << kRounds << " saver windows";
}

// A window whose device context already carries another pixel format refuses the saver's: the
// failing set-up gives back its device context and leaves no handle set.
TEST(ResourceRelease, FailedOpenGLSetUpKeepsNothing) {
    HWND window = createTestWindow(320, 240);
    ASSERT_NE(window, nullptr);
    HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.cColorBits = 24;
    wanted.cDepthBits = 24;
    wanted.cStencilBits = 8;
    const int saverFormat = ChoosePixelFormat(dc, &wanted);
    const int formats = DescribePixelFormat(dc, 1, sizeof wanted, &wanted);
    int other = 0;
    for (int f = 1; f <= formats && other == 0; ++f) {
        PIXELFORMATDESCRIPTOR d = {};
        DescribePixelFormat(dc, f, sizeof d, &d);
        if (f != saverFormat && (d.dwFlags & PFD_SUPPORT_OPENGL)) other = f;
    }
    PIXELFORMATDESCRIPTOR otherDescriptor = {};
    DescribePixelFormat(dc, other, sizeof otherDescriptor, &otherDescriptor);
    ASSERT_TRUE(other != 0 && SetPixelFormat(dc, other, &otherDescriptor));
    ReleaseDC(window, dc);

    const int places = freeGdiPlaces();
    Saver saver;
    EXPECT_FALSE(initOpenGL(saver, window));
    EXPECT_TRUE(holdsNothing(saver));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(freeGdiPlaces(), places);
    cleanupOpenGL(saver);
    DestroyWindow(window);
}

TEST(ResourceRelease, SettingsWindowReleasesItsLinkFont) {
    const Leftovers left = leftoversOf([] {
        ConfigWindow config{defaultSettings(), showError};
        HWND window = createConfigWindow(config);
        ASSERT_NE(window, nullptr);
        EXPECT_NE(config.LinkFont, nullptr);
        DestroyWindow(window);
        EXPECT_EQ(config.LinkFont, nullptr);
    });
    EXPECT_EQ(left.GdiObjects, 0) << "GDI objects left by " << kRounds << " settings windows";
}

// Stores a raw value under the settings key, as another program or an older version might.
void storeRawValue(const wchar_t* name, DWORD type, const std::vector<BYTE>& data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKeyName.c_str(), 0, nullptr, 0, KEY_WRITE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
}

TEST(ResourceRelease, SettingsStorageAndPreciseSleepsCloseTheirHandles) {
    const std::vector<BYTE> oversized(9000, 'x');
    const Leftovers left = leftoversOf([&] {
        // Every way out of loading: no key, a value read, a value too large and one of another
        // type with the older value behind it, then no readable value at all.
        RegDeleteKeyW(HKEY_CURRENT_USER, kKeyName.c_str());
        EXPECT_EQ(loadSettings(), clampSettings(defaultSettings()));
        EXPECT_TRUE(saveSettings(defaultSettings()));
        EXPECT_EQ(loadSettings(), clampSettings(defaultSettings()));
        storeRawValue(kCurrentName.c_str(), REG_SZ, oversized);
        storeRawValue(kOlderName.c_str(), REG_BINARY, {'{', '}'});
        EXPECT_EQ(loadSettings(), clampSettings(defaultSettings()));
        RegDeleteKeyW(HKEY_CURRENT_USER, kKeyName.c_str());
        PreciseSleeps sleeps;
        beginPreciseSleeps(sleeps);
        preciseSleep(sleeps, 1000000, nullptr);
        endPreciseSleeps(sleeps);
    });
    EXPECT_EQ(left.KernelHandles, 0) << "kernel handles left by " << kRounds << " rounds";
    RegDeleteKeyW(HKEY_CURRENT_USER, kKeyName.c_str());
}

// A new game clears the old title: its texture is deleted by the title pass, in the saver's
// context, on the new game's first frame.
TEST(TitleTextureOnNewGame, IsDeletedWithTheContextCurrent) {
    HWND window = createTestWindow(1280, 720);
    ASSERT_NE(window, nullptr);
    Saver saver;
    TitleState& title = saver.Run.Drawing.Title;
    ASSERT_TRUE(initOpenGL(saver, window));
    ASSERT_FALSE(title.Fonts.Packs.empty());
    ASSERT_TRUE(
        ensureHistoricalTitleTexture(title, "TAL", "BOTVINNIK", "1960", title.Fonts.Packs.front()));
    const GLuint texture = title.Texture.Name;
    EXPECT_TRUE(glIsTexture(texture));
    ChessGameState next;  // a new game without a title of its own
    next.Active = true;
    next.GameNumber = title.Game + 1;
    drawHistoricalTitleGL(title, defaultSettings(), next, 1280, 720, 0,
                          cameraForTime(defaultSettings(), 0), 0);
    EXPECT_EQ(title.Texture.Name, 0u);
    EXPECT_FALSE(glIsTexture(texture));
    cleanupOpenGL(saver);
    DestroyWindow(window);
}

}  // namespace
