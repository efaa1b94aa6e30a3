// Smooth edges: how many samples a run's setting asks of the driver, what the driver offers, and
// the multisampled framebuffer that the frame is drawn into where the shell found no multisampled
// pixel format. The shells decide (smooth_edges.cpp holds their portable rules) and set the
// framebuffer up; drawFrameGL draws into it and resolves it into the window's buffer before the
// shell presents. With nothing set up, a frame makes not one call more than without it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

// An OpenGL entry point as the platform's lookup gives it (wglGetProcAddress,
// glXGetProcAddressARB, eglGetProcAddress, OSMesaGetProcAddress), cast back to its own type
// where it is called.
using GLFunction = void (*)();
using GLProcLoader = GLFunction (*)(const char* name);

// What the current context says of itself.
struct GLDriverFacts {
    std::string Renderer;
    std::string Version;
    std::string Extensions;
};

// How a run's edges are smoothed.
enum class EdgePath {
    Off,          // drawn straight into a window with one sample a pixel
    PixelFormat,  // the window's own pixel format is multisampled (Windows)
    Framebuffer,  // drawn into a multisampled framebuffer, resolved before the present
};

// "off", "pixel_format" or "framebuffer", as the diagnostic report writes it.
const char* edgePathName(EdgePath path);

// Drivers that draw in software, where multisampling costs several times the drawing: Windows'
// generic OpenGL and Mesa's llvmpipe and softpipe.
bool softwareRenderer(std::string_view renderer);
// The samples a pixel the setting asks for on this renderer: 0 (off), 2, 4 or 8; Automatic is 4
// on hardware and 0 in software.
int wantedEdgeSamples(SmoothEdges setting, std::string_view renderer);

// Whether a space-separated extension list names this extension exactly.
bool hasGLExtension(std::string_view list, std::string_view name);
// The version's major and minor numbers ("4.5 (Compatibility Profile) Mesa 22.3.6" is 4.5,
// "1.1.0" is 1.1); 0.0 when the text starts with no number.
struct GLVersionNumber {
    int Major = 0;
    int Minor = 0;
};
GLVersionNumber glVersionNumber(std::string_view version);
// Multisampling can be switched on and off (version 1.3, or GL_ARB_multisample).
bool offersMultisample(const GLDriverFacts& facts);
// Framebuffer objects with multisampled storage and a blit to resolve them (version 3.0,
// GL_ARB_framebuffer_object, or the three EXT extensions together).
bool offersMultisampledFramebuffer(const GLDriverFacts& facts);

// A pixel format and the samples a pixel it holds.
struct SampledFormat {
    int Format = 0;
    int Samples = 0;
};
// The format with the most samples up to `wanted`, the first of equals in the driver's order;
// none when every format holds more, or fewer than 2.
std::optional<SampledFormat> largestFormatWithin(const std::vector<SampledFormat>& formats,
                                                 int wanted);

// The framebuffer object entry points, by their core or EXT names.
struct FramebufferFunctions {
    GLFunction GenFramebuffers = nullptr;
    GLFunction DeleteFramebuffers = nullptr;
    GLFunction BindFramebuffer = nullptr;
    GLFunction FramebufferRenderbuffer = nullptr;
    GLFunction CheckFramebufferStatus = nullptr;
    GLFunction GenRenderbuffers = nullptr;
    GLFunction DeleteRenderbuffers = nullptr;
    GLFunction BindRenderbuffer = nullptr;
    GLFunction RenderbufferStorageMultisample = nullptr;
    GLFunction GetRenderbufferParameteriv = nullptr;
    GLFunction BlitFramebuffer = nullptr;
};
// Every entry point, or none: the core names when the version or GL_ARB_framebuffer_object gives
// them, otherwise the EXT ones.
std::optional<FramebufferFunctions> loadFramebufferFunctions(const GLDriverFacts& facts,
                                                             GLProcLoader load);

// The multisampled framebuffer of a run's drawing and the size its buffers were made for. Its
// objects live in the context, like the display lists: released before the context goes, or
// forgotten with a context that was lost.
struct SmoothedFramebuffer {
    FramebufferFunctions Functions;
    int WantedSamples = 0;     // 0: every frame goes straight to the window
    int Samples = 0;           // what the driver made
    int WindowSamples = 0;     // the window's own samples a pixel, where its format has them
    bool Alpha = false;        // the window's buffer has alpha, so the colour buffer has it too
    unsigned DepthFormat = 0;  // a depth format as deep as the window's (16 or 24 bits)
    unsigned Framebuffer = 0;
    unsigned ColourBuffer = 0;
    unsigned DepthBuffer = 0;
    int Width = 0;
    int Height = 0;
};

// The samples a pixel of the frames drawn: the window's own, or the framebuffer's while frames
// go through it; 0 for frames drawn with one sample a pixel.
int frameSamples(const SmoothedFramebuffer& framebuffer);
// A line's width as drawn: with one sample a pixel OpenGL rounds a width to whole pixels, while
// multisampled it draws the width itself; the rounded width then keeps the line as bright and
// as wide as it always looked.
float drawnLineWidth(float width, int samples);

// Forgets the framebuffer's objects without deleting them (their context is gone); the next
// frame makes them again in the new one.
void forgetSmoothedFramebuffer(SmoothedFramebuffer& framebuffer);

// The facts of the current context.
GLDriverFacts currentDriverFactsGL();
// Sets up drawing into a multisampled framebuffer of up to `wanted` samples for a drawable of
// width x height, where the current context offers one: made now, tried with a resolve into the
// window's buffer, and kept only when the driver took both without an error. The samples it
// holds; 0 when there is none, and the frames then go straight to the window.
int setUpSmoothedFramebufferGL(SmoothedFramebuffer& framebuffer, int wanted, GLProcLoader load,
                               int width, int height);
// The same, with the samples the setting asks for on the current context's renderer.
int setUpSmoothEdgesGL(SmoothedFramebuffer& framebuffer, SmoothEdges setting, GLProcLoader load,
                       int width, int height);
// Binds the framebuffer for the frame's drawing, made anew first when the drawable's size
// changed; false, with nothing bound, when there is none (or it can no longer be made, which
// ends the smoothing for the run).
bool beginSmoothedFrameGL(SmoothedFramebuffer& framebuffer, int width, int height);
// Resolves the frame into the window's buffer and binds the window's buffer again.
void resolveSmoothedFrameGL(const SmoothedFramebuffer& framebuffer, int width, int height);
// Deletes the framebuffer's objects while the context is current; the set-up stays, so a frame
// after this makes them again.
void releaseSmoothedFramebufferGL(SmoothedFramebuffer& framebuffer);
