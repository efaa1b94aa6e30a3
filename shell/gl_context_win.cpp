#include "shell/gl_context_win.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/wglext.h>

#include <cstdint>
#include <vector>

#include "render/gl_draw.h"

namespace {

// The multisampled formats asked of the driver at most.
constexpr UINT kMostSampledFormats = 64;
// The smallest multisampled format: every one the driver offers comes back, the choice is ours.
constexpr int kFewestSamples = 2;
// wglGetProcAddress returns these instead of null on some drivers.
constexpr intptr_t kLargestFalseEntryPoint = 3;

template <typename Function>
Function entry(GLFunction f) {
    return reinterpret_cast<Function>(f);
}

// A hidden window of the saver window's class with its own device context, and the context a
// probe makes current on it; all released when it goes.
struct ProbeWindow {
    HWND Window = nullptr;
    HDC Dc = nullptr;
    HGLRC Context = nullptr;

    explicit ProbeWindow(HWND like) {
        const auto atom = static_cast<ATOM>(GetClassLongPtrW(like, GCW_ATOM));
        const auto instance = reinterpret_cast<HINSTANCE>(GetClassLongPtrW(like, GCLP_HMODULE));
        if (atom == 0) return;
        Window = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(atom)), L"",
                                 WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
        if (Window) Dc = GetDC(Window);
    }
    ~ProbeWindow() {
        if (Context) {
            if (wglGetCurrentContext() == Context) wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(Context);
        }
        if (Dc) ReleaseDC(Window, Dc);
        if (Window) DestroyWindow(Window);
    }
    ProbeWindow(const ProbeWindow&) = delete;
    ProbeWindow& operator=(const ProbeWindow&) = delete;

    // Sets the format and makes a context of the plan's kind current on it.
    bool makeCurrent(int format, GLContextPlan& plan) {
        PIXELFORMATDESCRIPTOR described = {};
        if (!Dc || format == 0 || !DescribePixelFormat(Dc, format, sizeof described, &described) ||
            !SetPixelFormat(Dc, format, &described)) {
            return false;
        }
        Context = createSaverContext(Dc, plan);
        return Context && makeSaverContextCurrent(Dc, Context, plan);
    }
};

// The window system's extensions of the current context's driver.
std::string wglExtensions(HDC dc) {
    if (const auto arb =
            entry<PFNWGLGETEXTENSIONSSTRINGARBPROC>(wglEntryPoint("wglGetExtensionsStringARB"))) {
        if (const char* list = arb(dc)) return list;
    }
    if (const auto ext =
            entry<PFNWGLGETEXTENSIONSSTRINGEXTPROC>(wglEntryPoint("wglGetExtensionsStringEXT"))) {
        if (const char* list = ext()) return list;
    }
    return "";
}

// Every double-buffered RGBA window format with exactly the colour, depth and stencil bits of
// `plain` (the format ChoosePixelFormat gives today) and at least two samples, with the samples
// each holds, in the driver's order. The driver's choice takes those bits as minimums; a deeper
// buffer would change the picture beyond its edges.
std::vector<SampledFormat> sampledFormats(HDC dc, const PIXELFORMATDESCRIPTOR& plain) {
    const auto choose =
        entry<PFNWGLCHOOSEPIXELFORMATARBPROC>(wglEntryPoint("wglChoosePixelFormatARB"));
    const auto attributes =
        entry<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>(wglEntryPoint("wglGetPixelFormatAttribivARB"));
    if (!choose || !attributes) return {};
    const int wanted[] = {WGL_DRAW_TO_WINDOW_ARB,
                          TRUE,
                          WGL_SUPPORT_OPENGL_ARB,
                          TRUE,
                          WGL_DOUBLE_BUFFER_ARB,
                          TRUE,
                          WGL_PIXEL_TYPE_ARB,
                          WGL_TYPE_RGBA_ARB,
                          WGL_COLOR_BITS_ARB,
                          plain.cColorBits,
                          WGL_DEPTH_BITS_ARB,
                          plain.cDepthBits,
                          WGL_STENCIL_BITS_ARB,
                          plain.cStencilBits,
                          WGL_SAMPLE_BUFFERS_ARB,
                          1,
                          WGL_SAMPLES_ARB,
                          kFewestSamples,
                          0};
    int formats[kMostSampledFormats] = {};
    UINT count = 0;
    if (!choose(dc, wanted, nullptr, kMostSampledFormats, formats, &count)) return {};
    std::vector<SampledFormat> offered;
    const int names[] = {WGL_SAMPLES_ARB, WGL_COLOR_BITS_ARB, WGL_DEPTH_BITS_ARB,
                         WGL_STENCIL_BITS_ARB};
    for (UINT i = 0; i < count && i < kMostSampledFormats; ++i) {
        int values[4] = {};
        if (!attributes(dc, formats[i], 0, 4, names, values)) continue;
        if (values[1] == plain.cColorBits && values[2] == plain.cDepthBits &&
            values[3] == plain.cStencilBits) {
            offered.push_back({formats[i], values[0]});
        }
    }
    return offered;
}

// The multisampled format with the most samples up to what the plan wants, once a context of the
// plan's kind has been made current with it on a window of its own.
void chooseSampledFormat(GLContextPlan& plan, HWND like, HDC probeDc,
                         const PIXELFORMATDESCRIPTOR& plain, Diagnostics* report) {
    const std::optional<SampledFormat> best =
        largestFormatWithin(sampledFormats(probeDc, plain), plan.WantedSamples);
    if (!best || diagnoseSmoothRefusal(report, "pixel_format")) return;
    ProbeWindow tried(like);
    if (!tried.makeCurrent(best->Format, plan)) return;
    plan.SampledFormat = best->Format;
    plan.FormatSamples = best->Samples;
}

}  // namespace

GLFunction wglEntryPoint(const char* name) {
    const PROC found = wglGetProcAddress(name);
    if (reinterpret_cast<intptr_t>(found) >= -1 &&
        reinterpret_cast<intptr_t>(found) <= kLargestFalseEntryPoint) {
        return nullptr;
    }
    return reinterpret_cast<GLFunction>(found);
}

GLContextPlan planGLContext(HWND like, SmoothEdges setting, const PIXELFORMATDESCRIPTOR& ordinary,
                            Diagnostics* report) {
    GLContextPlan plan;
    ProbeWindow probe(like);
    const int format = probe.Dc ? ChoosePixelFormat(probe.Dc, &ordinary) : 0;
    if (!probe.makeCurrent(format, plan)) return GLContextPlan{};
    const GLDriverFacts facts = currentDriverFactsGL();
    const std::string wgl = wglExtensions(probe.Dc);
    plan.Renderer = facts.Renderer;
    plan.WantedSamples = wantedEdgeSamples(setting, facts.Renderer);
    if (hasGLExtension(wgl, "WGL_ARB_create_context_robustness") &&
        hasGLExtension(facts.Extensions, "GL_ARB_robustness")) {
        plan.CreateContextAttribs = wglEntryPoint("wglCreateContextAttribsARB");
    }
    // Multisampling that OpenGL itself cannot name (a plain 1.1 driver) is not taken up, whatever
    // the window system lists.
    PIXELFORMATDESCRIPTOR plain = {};
    if (plan.WantedSamples >= kFewestSamples && offersMultisample(facts) &&
        hasGLExtension(wgl, "WGL_ARB_pixel_format") && hasGLExtension(wgl, "WGL_ARB_multisample") &&
        DescribePixelFormat(probe.Dc, format, sizeof plain, &plain)) {
        chooseSampledFormat(plan, like, probe.Dc, plain, report);
    }
    plan.ResetStatus = nullptr;  // the probe's; the saver's own context takes its own
    return plan;
}

bool setSaverPixelFormat(HDC dc, GLContextPlan& plan, const PIXELFORMATDESCRIPTOR& ordinary) {
    if (plan.SampledFormat != 0) {
        PIXELFORMATDESCRIPTOR described = {};
        if (DescribePixelFormat(dc, plan.SampledFormat, sizeof described, &described) &&
            SetPixelFormat(dc, plan.SampledFormat, &described)) {
            return true;
        }
        plan.SampledFormat = 0;
        plan.FormatSamples = 0;
    }
    const int format = ChoosePixelFormat(dc, &ordinary);
    return format != 0 && SetPixelFormat(dc, format, &ordinary);
}

HGLRC createSaverContext(HDC dc, const GLContextPlan& plan) {
    if (const auto create = entry<PFNWGLCREATECONTEXTATTRIBSARBPROC>(plan.CreateContextAttribs)) {
        const int attributes[] = {WGL_CONTEXT_RESET_NOTIFICATION_STRATEGY_ARB,
                                  WGL_LOSE_CONTEXT_ON_RESET_ARB, 0};
        if (HGLRC context = create(dc, nullptr, attributes)) return context;
    }
    return wglCreateContext(dc);
}

bool makeSaverContextCurrent(HDC dc, HGLRC context, GLContextPlan& plan) {
    if (!wglMakeCurrent(dc, context)) return false;
    plan.ResetStatus =
        plan.CreateContextAttribs ? wglEntryPoint("glGetGraphicsResetStatusARB") : nullptr;
    return true;
}

bool contextReportsReset(const GLContextPlan& plan) {
    const auto status = entry<PFNGLGETGRAPHICSRESETSTATUSARBPROC>(plan.ResetStatus);
    return status && status() != GL_NO_ERROR;
}

EdgePath setUpSaverSmoothEdges(const GLContextPlan& plan, SmoothedFramebuffer& framebuffer,
                               int width, int height, Diagnostics* report) {
    EdgePath path = EdgePath::Off;
    int samples = 0;
    if (plan.FormatSamples > 0) {
        GLint drawn = 0;
        glGetIntegerv(GL_SAMPLES, &drawn);
        path = EdgePath::PixelFormat;
        samples = drawn;
        framebuffer = SmoothedFramebuffer{};
        framebuffer.WindowSamples = drawn;
    } else if (plan.WantedSamples >= kFewestSamples &&
               !diagnoseSmoothRefusal(report, "framebuffer")) {
        samples = setUpSmoothedFramebufferGL(framebuffer, plan.WantedSamples, wglEntryPoint, width,
                                             height);
        if (samples > 0) path = EdgePath::Framebuffer;
    }
    diagnoseSmoothEdges(report, edgePathName(path), samples, plan.WantedSamples);
    return path;
}

bool saverContextLost(bool presented, const GLContextPlan& plan, Diagnostics* report) {
    // Each is asked every frame: a test's request is taken on the frame it was made for.
    const bool requested = diagnosedContextLoss(report);
    return !presented || requested || contextReportsReset(plan);
}

bool renewSaverContext(HDC dc, HGLRC& context, GLContextPlan& plan, ContextRenewals& renewals,
                       RunDrawing& drawing, int64_t now, Diagnostics* report) {
    diagnoseContextLost(report);
    ContextPorts ports;
    ports.DropLost = [&context] {
        wglMakeCurrent(nullptr, nullptr);
        if (context) wglDeleteContext(context);
        context = nullptr;
    };
    ports.MakeNew = [dc, &context, &plan, report] {
        if (diagnoseContextRefusal(report)) return false;
        HGLRC made = createSaverContext(dc, plan);
        if (!made) return false;
        if (!makeSaverContextCurrent(dc, made, plan)) {
            wglDeleteContext(made);
            return false;
        }
        context = made;
        startRunContextGL();
        return true;
    };
    const bool renewed = renewLostContext(renewals, drawing, now, ports);
    diagnoseContextRenewal(report, renewed);
    return renewed;
}
