// Offscreen frames without a display: a desktop OpenGL context on a Mesa pbuffer through EGL
// (the surfaceless platform, or the first EGL device), edges smoothed through a multisampled
// framebuffer where the settings ask, the games played from scene time 0 at the frame loop's
// fixed step up to each requested time, and each frame written as a PNG.
//
// EGL rather than OSMesa: the program already takes its gl* entry points from the GLVND
// libraries (libOpenGL, with libGLX for windows), and OSMesa would bring a second, clashing set
// of them. EGL dispatches to the same Mesa drivers through the same entry points.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "render/frame_gl.h"
#include "render/gl_draw.h"
#include "render/smooth_edges.h"
#include "shell/gl_context_linux.h"
#include "shell/png_file_linux.h"
#include "shell/shell_linux.h"
#include "title/title.h"
#include "title/title_fonts_linux.h"

namespace {

struct OffscreenContext {
    EGLDisplay Display = EGL_NO_DISPLAY;
    EGLSurface Surface = EGL_NO_SURFACE;
    EGLContext Context = EGL_NO_CONTEXT;

    ~OffscreenContext() {
        if (Display == EGL_NO_DISPLAY) return;
        eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (Context != EGL_NO_CONTEXT) eglDestroyContext(Display, Context);
        if (Surface != EGL_NO_SURFACE) eglDestroySurface(Display, Surface);
        eglTerminate(Display);
    }
};

// A display that needs no window system: Mesa's surfaceless platform, else the first device.
EGLDisplay headlessDisplay() {
    const char* listed = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const std::string_view client = listed ? listed : "";
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    if (hasGLExtension(client, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay display =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    }
    auto queryDevices =
        reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (!queryDevices || !hasGLExtension(client, "EGL_EXT_platform_device")) return EGL_NO_DISPLAY;
    EGLDeviceEXT device = nullptr;
    EGLint count = 0;
    if (!queryDevices(1, &device, &count) || count < 1) return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}

// A current desktop OpenGL (compatibility) context drawing into a width x height pbuffer with
// the colour and depth of the Windows pixel format.
bool openOffscreenContext(OffscreenContext& gl, int width, int height, std::string& error) {
    gl.Display = headlessDisplay();
    if (gl.Display == EGL_NO_DISPLAY) {
        error = "no headless EGL display (Mesa's surfaceless platform or an EGL device)";
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL offers no desktop OpenGL";
        return false;
    }
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_DEPTH_SIZE,
                             24,
                             EGL_STENCIL_SIZE,
                             8,
                             EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(gl.Display, wanted, &config, 1, &count) || count < 1) {
        error = "EGL has no pbuffer configuration with 24-bit colour and depth";
        return false;
    }
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    gl.Surface = eglCreatePbufferSurface(gl.Display, config, size);
    gl.Context = eglCreateContext(gl.Display, config, EGL_NO_CONTEXT, nullptr);
    if (gl.Surface == EGL_NO_SURFACE || gl.Context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(gl.Display, gl.Surface, gl.Surface, gl.Context)) {
        error = "EGL could not make an OpenGL context current on a pbuffer";
        return false;
    }
    startRunContextGL();
    return true;
}

// Creates the folder and any missing parents; true when it exists afterwards.
bool makeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Advances the game at the frame loop's step from 0 to just before t; the frame then takes the
// last step to t itself.
void playUntil(RunState& run, double t) {
    const int64_t interval = frameIntervalNanos(run.Settings.FPS);
    const int64_t target = std::llround(t * 1e9);
    for (int64_t at = 0; at < target; at += interval)
        advanceRun(run, sceneSecondsFromNanos(at));
}

RgbaImage readFrame(int width, int height) {
    glFinish();
    RgbaImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<size_t>(width) * height * 4);
    std::vector<uint8_t> rows(image.Pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(&image.Pixels[static_cast<size_t>(y) * rowBytes],
                    &rows[static_cast<size_t>(height - 1 - y) * rowBytes], rowBytes);
    }
    for (size_t i = 3; i < image.Pixels.size(); i += 4)
        image.Pixels[i] = 255;  // the frame is opaque whatever alpha the buffer holds
    return image;
}

std::string frameFileName(double t) {
    char name[64];
    std::snprintf(name, sizeof name, "frame-%08.3f.png", t);
    return name;
}

}  // namespace

int renderFramesToPng(const Settings& settings, const LinuxLaunch& launch, uint64_t seed) {
    const int width = launch.Width;
    const int height = launch.Height;
    if (!makeFolders(launch.OutDir)) {
        std::fprintf(stderr, "vantrel: cannot create the folder %s\n", launch.OutDir.c_str());
        return 1;
    }
    OffscreenContext gl;
    std::string error;
    if (!openOffscreenContext(gl, width, height, error)) {
        std::fprintf(stderr, "vantrel: %s\n", error.c_str());
        return 1;
    }
    RunState run;
    startRun(run, settings, seed);
    setUpSmoothEdgesGL(run.Drawing.Smoothing, settings.SmoothEdges, eglEntryPoint, width, height);
    TitleState& title = run.Drawing.Title;
    title.Fonts.Text = freeTypeTitleText();
    title.Fonts.DrawableHeight = height;
    initHistoricalTitleGL(title);

    int status = 0;
    bool noticed = false;
    for (double t : launch.Times) {
        // Every frame is played from the same beginning, whatever was rendered before it.
        restartRunGames(run, seed);
        playUntil(run, t);
        advanceRun(run, t);
        if (const std::optional<std::string> notice = takeGameLibraryNotice(run.Game.Library)) {
            if (!noticed) reportGamesNotice(*notice);
            noticed = true;
        }
        drawFrameGL(run, width, height, t);
        const std::string path = launch.OutDir + "/" + frameFileName(t);
        if (!writePngFile(path, readFrame(width, height))) {
            std::fprintf(stderr, "vantrel: cannot write %s\n", path.c_str());
            status = 1;
            break;
        }
        std::printf("%s\n", path.c_str());
    }
    releaseRunDrawingGL(run.Drawing);
    title.Fonts.DrawableHeight = 0;
    removeEmbeddedBebasFont(title.Fonts);
    return status;
}
