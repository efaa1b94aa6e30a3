/*
 * Makes GLX contexts, watches them for a driver reset and replaces lost ones. createRunContext
 * records in ReportsReset which kind it made, and makeRunContextCurrent has to follow it, because
 * it fetches the reset query by that flag. x11ContextLost then polls the query. renewX11Context
 * repeats the same steps in callbacks that it hands to renewLostContext.
 */
#include "shell/gl_context_linux.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <GL/glxext.h>

#include "render/gl_draw.h"

namespace {

template <typename Function>
Function entry(GLFunction f) {
    // The pointer must be cast back to the function's real signature before a call; null stays
    // null, so callers can test the result.
    return reinterpret_cast<Function>(f);
}

// The frame buffer configuration behind the window's visual; null when the display lists none.
GLXFBConfig configOfVisual(const X11State& x11) {
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(x11.Connection, x11.Screen, &count);
    GLXFBConfig found = nullptr;
    for (int i = 0; configs && i < count && !found; ++i) {
        int visual = 0;
        if (glXGetFBConfigAttrib(x11.Connection, configs[i], GLX_VISUAL_ID, &visual) == Success &&
            static_cast<VisualID>(visual) == x11.Visual->visualid) {
            found = configs[i];
        }
    }
    // Frees only the array; the configuration handle picked from it stays valid.
    if (configs) XFree(configs);
    return found;
}

// A context that reports a reset, where the display offers one for the window's visual.
GLXContext createResetNotifyingContext(const X11State& x11) {
    const char* extensions = glXQueryExtensionsString(x11.Connection, x11.Screen);
    // The extension list is asked first because glXGetProcAddressARB can return a non-null pointer
    // even for a function the display does not support.
    if (!extensions || !hasGLExtension(extensions, "GLX_ARB_create_context_robustness"))
        return nullptr;
    const auto create =
        entry<PFNGLXCREATECONTEXTATTRIBSARBPROC>(glxEntryPoint("glXCreateContextAttribsARB"));
    const GLXFBConfig config = configOfVisual(x11);
    if (!create || !config) return nullptr;
    // No version or profile is named, which leaves both to the extension's defaults.
    const int attributes[] = {GLX_CONTEXT_RESET_NOTIFICATION_STRATEGY_ARB,
                              GLX_LOSE_CONTEXT_ON_RESET_ARB, None};
    GLXContext context = create(x11.Connection, config, nullptr, True, attributes);
    // A refusal comes as an X error, which the shell's handler records and drops.
    XSync(x11.Connection, False);
    return context;
}

}  // namespace

GLFunction glxEntryPoint(const char* name) {
    return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}

GLFunction eglEntryPoint(const char* name) {
    return reinterpret_cast<GLFunction>(eglGetProcAddress(name));
}

GLXContext createRunContext(X11State& x11) {
    // Cleared first because a renewal passes the same state in again, and a plain context must not
    // inherit the flag of the one before.
    x11.ReportsReset = false;
    if (GLXContext context = createResetNotifyingContext(x11)) {
        x11.ReportsReset = true;
        return context;
    }
    GLXContext context = glXCreateContext(x11.Connection, x11.Visual, nullptr, True);
    return context ? context : glXCreateContext(x11.Connection, x11.Visual, nullptr, False);
}

bool makeRunContextCurrent(X11State& x11, GLXContext context) {
    if (!glXMakeCurrent(x11.Connection, x11.Drawable, context)) return false;
    // A plain context gets null here, which also removes a query left from an earlier context.
    x11.ResetStatus = x11.ReportsReset ? glxEntryPoint("glGetGraphicsResetStatusARB") : nullptr;
    return true;
}

bool x11ContextLost(const X11State& x11) {
    const auto status = entry<PFNGLGETGRAPHICSRESETSTATUSARBPROC>(x11.ResetStatus);
    // Without a query the answer is false, so a reset goes unreported here for plain contexts.
    return status && status() != GL_NO_ERROR;
}

bool renewX11Context(X11State& x11, ContextRenewals& renewals, RunDrawing& drawing, int64_t now) {
    ContextPorts ports;
    ports.DropLost = [&x11] {
        // Released before it is destroyed, since GLX puts off destroying a context that is still
        // current. Clearing both fields afterwards leaves no handle to destroy twice and no query
        // to call without a context.
        glXMakeCurrent(x11.Connection, None, nullptr);
        if (x11.Context) glXDestroyContext(x11.Connection, x11.Context);
        x11.Context = nullptr;
        x11.ResetStatus = nullptr;
    };
    ports.MakeNew = [&x11] {
        GLXContext made = createRunContext(x11);
        if (!made) return false;
        // The new context is stored in x11 only once it is current. On failure it is destroyed
        // here, so x11.Context stays null after DropLost and a further attempt starts from the
        // same state.
        if (!makeRunContextCurrent(x11, made)) {
            glXDestroyContext(x11.Connection, made);
            return false;
        }
        x11.Context = made;
        startRunContextGL();
        return true;
    };
    return renewLostContext(renewals, drawing, now, ports);
}
