#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "render/smooth_edges.h"

namespace {

// A driver that goes on reporting errors (a lost context does) is not asked forever.
constexpr int kMostErrorsDrained = 16;
// A depth buffer of at most this many bits keeps its size; a deeper one gets 24 bits.
constexpr GLint kShallowDepthBits = 16;

template <typename Function>
Function entry(GLFunction f) {
    return reinterpret_cast<Function>(f);
}

std::string glText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

void deleteObjects(SmoothedFramebuffer& fb) {
    const FramebufferFunctions& f = fb.Functions;
    if (fb.Framebuffer != 0) {
        entry<PFNGLDELETEFRAMEBUFFERSPROC>(f.DeleteFramebuffers)(1, &fb.Framebuffer);
    }
    const GLuint buffers[] = {fb.ColourBuffer, fb.DepthBuffer};
    for (GLuint name : buffers) {
        if (name != 0) entry<PFNGLDELETERENDERBUFFERSPROC>(f.DeleteRenderbuffers)(1, &name);
    }
    forgetSmoothedFramebuffer(fb);
}

// A multisampled renderbuffer of the format, bound while it is made; the samples the driver gave.
GLint makeRenderbuffer(const FramebufferFunctions& f, GLuint name, GLsizei samples, GLenum format,
                       int width, int height) {
    entry<PFNGLBINDRENDERBUFFERPROC>(f.BindRenderbuffer)(GL_RENDERBUFFER, name);
    entry<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC>(f.RenderbufferStorageMultisample)(
        GL_RENDERBUFFER, samples, format, width, height);
    GLint made = 0;
    entry<PFNGLGETRENDERBUFFERPARAMETERIVPROC>(f.GetRenderbufferParameteriv)(
        GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &made);
    return made;
}

// The colour and depth buffers at the drawable's size, attached to the framebuffer; false, with
// nothing kept, when the driver makes no complete multisampled framebuffer of them.
bool makeBuffers(SmoothedFramebuffer& fb, int width, int height) {
    const FramebufferFunctions& f = fb.Functions;
    entry<PFNGLGENFRAMEBUFFERSPROC>(f.GenFramebuffers)(1, &fb.Framebuffer);
    entry<PFNGLGENRENDERBUFFERSPROC>(f.GenRenderbuffers)(1, &fb.ColourBuffer);
    entry<PFNGLGENRENDERBUFFERSPROC>(f.GenRenderbuffers)(1, &fb.DepthBuffer);
    const GLint samples = makeRenderbuffer(f, fb.ColourBuffer, fb.WantedSamples,
                                           fb.Alpha ? GL_RGBA8 : GL_RGB8, width, height);
    // The depth buffer holds as many samples as the colour buffer, whatever the driver made of it.
    makeRenderbuffer(f, fb.DepthBuffer, std::max(samples, 1), fb.DepthFormat, width, height);
    entry<PFNGLBINDRENDERBUFFERPROC>(f.BindRenderbuffer)(GL_RENDERBUFFER, 0);
    const auto attach = entry<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(f.FramebufferRenderbuffer);
    entry<PFNGLBINDFRAMEBUFFERPROC>(f.BindFramebuffer)(GL_FRAMEBUFFER, fb.Framebuffer);
    attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb.ColourBuffer);
    attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb.DepthBuffer);
    const GLenum status =
        entry<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(f.CheckFramebufferStatus)(GL_FRAMEBUFFER);
    entry<PFNGLBINDFRAMEBUFFERPROC>(f.BindFramebuffer)(GL_FRAMEBUFFER, 0);
    fb.Width = width;
    fb.Height = height;
    fb.Samples = samples;
    if (status == GL_FRAMEBUFFER_COMPLETE && samples >= 2) return true;
    deleteObjects(fb);
    return false;
}

void drainErrors() {
    for (int i = 0; i < kMostErrorsDrained && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

GLDriverFacts currentDriverFactsGL() {
    return {glText(GL_RENDERER), glText(GL_VERSION), glText(GL_EXTENSIONS)};
}

int setUpSmoothedFramebufferGL(SmoothedFramebuffer& fb, int wanted, GLProcLoader load, int width,
                               int height) {
    fb = SmoothedFramebuffer{};
    if (wanted < 2 || width < 1 || height < 1) return 0;
    const std::optional<FramebufferFunctions> functions =
        loadFramebufferFunctions(currentDriverFactsGL(), load);
    if (!functions) return 0;
    GLint most = 0, alphaBits = 0, depthBits = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    if (most < 2) return 0;
    fb.Functions = *functions;
    fb.WantedSamples = std::min(wanted, static_cast<int>(most));
    fb.Alpha = alphaBits > 0;
    fb.DepthFormat = depthBits > kShallowDepthBits ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
    // A resolve the driver refuses (a window buffer of another format, say) would leave every
    // frame black: one is tried now, and the errors it raises, asked once here, keep the frames
    // going straight to the window.
    drainErrors();
    if (makeBuffers(fb, width, height)) {
        entry<PFNGLBINDFRAMEBUFFERPROC>(fb.Functions.BindFramebuffer)(GL_FRAMEBUFFER,
                                                                      fb.Framebuffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        resolveSmoothedFrameGL(fb, width, height);
        if (glGetError() == GL_NO_ERROR) return fb.Samples;
        deleteObjects(fb);
    }
    drainErrors();
    fb = SmoothedFramebuffer{};
    return 0;
}

int setUpSmoothEdgesGL(SmoothedFramebuffer& fb, SmoothEdges setting, GLProcLoader load, int width,
                       int height) {
    const int wanted = wantedEdgeSamples(setting, currentDriverFactsGL().Renderer);
    return setUpSmoothedFramebufferGL(fb, wanted, load, width, height);
}

bool beginSmoothedFrameGL(SmoothedFramebuffer& fb, int width, int height) {
    if (fb.WantedSamples == 0) return false;
    if (fb.Framebuffer == 0 || fb.Width != width || fb.Height != height) {
        deleteObjects(fb);
        if (!makeBuffers(fb, width, height)) {
            fb.WantedSamples = 0;
            return false;
        }
    }
    entry<PFNGLBINDFRAMEBUFFERPROC>(fb.Functions.BindFramebuffer)(GL_FRAMEBUFFER, fb.Framebuffer);
    return true;
}

void resolveSmoothedFrameGL(const SmoothedFramebuffer& fb, int width, int height) {
    const auto bind = entry<PFNGLBINDFRAMEBUFFERPROC>(fb.Functions.BindFramebuffer);
    bind(GL_READ_FRAMEBUFFER, fb.Framebuffer);
    bind(GL_DRAW_FRAMEBUFFER, 0);
    entry<PFNGLBLITFRAMEBUFFERPROC>(fb.Functions.BlitFramebuffer)(
        0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    bind(GL_FRAMEBUFFER, 0);
}

void releaseSmoothedFramebufferGL(SmoothedFramebuffer& fb) {
    if (fb.WantedSamples == 0 && fb.Framebuffer == 0) return;
    deleteObjects(fb);
}
