/*
 * Works out from the driver's version, renderer and extension strings how a frame's edges can be
 * smoothed, without drawing anything. The setting and the renderer name give the wanted sample
 * count, and the version and extension checks tell which multisampling routes the driver offers.
 * Entry points for the framebuffer route are looked up only once its check has passed. The last
 * functions read or reset the framebuffer record that the drawing keeps.
 */
#include "render/smooth_edges.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace {

// The renderer names of drivers that draw in software.
constexpr std::array<std::string_view, 3> kSoftwareRenderers = {"GDI Generic", "llvmpipe",
                                                                "softpipe"};
constexpr int kAutomaticSamples = 4;

// Reads a decimal number at `at`, moving past it; -1 when there is none.
int readNumber(std::string_view text, size_t& at) {
    // isdigit is undefined for negative values, which a plain char may hold, hence the cast.
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
    int value = 0;
    // Reading stops once the value reaches 100000, so it stays below 1000000 and cannot overflow:
    // 1234567 gives 123456 and leaves `at` on the 7.
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
           value < 100000) {
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    return value;
}

// The minor number counts only when the majors are equal, so 2.0 meets 1.3.
bool atLeast(GLVersionNumber v, int major, int minor) {
    return v.Major > major || (v.Major == major && v.Minor >= minor);
}

// The entry point under `name` with `suffix` after it.
GLFunction loadNamed(GLProcLoader load, const char* name, const char* suffix) {
    const std::string full = std::string(name) + suffix;
    return load(full.c_str());
}

}  // namespace

const char* edgePathName(EdgePath path) {
    switch (path) {
        case EdgePath::PixelFormat:
            return "pixel_format";
        case EdgePath::Framebuffer:
            return "framebuffer";
        default:
            return "off";
    }
}

bool softwareRenderer(std::string_view renderer) {
    for (std::string_view name : kSoftwareRenderers) {
        // The name may stand anywhere in the string, since drivers can add details after it; case
        // matters.
        if (renderer.find(name) != std::string_view::npos) return true;
    }
    return false;
}

int wantedEdgeSamples(SmoothEdges setting, std::string_view renderer) {
    switch (setting) {
        case SmoothEdges::Automatic:
            return softwareRenderer(renderer) ? 0 : kAutomaticSamples;
        case SmoothEdges::TwoX:
            return 2;
        case SmoothEdges::FourX:
            return 4;
        case SmoothEdges::EightX:
            return 8;
        default:
            return 0;
    }
}

bool hasGLExtension(std::string_view list, std::string_view name) {
    // An empty name would match at every position and the search below, moving on by the name's
    // length, would never advance.
    if (name.empty()) return false;
    for (size_t at = list.find(name); at != std::string_view::npos;
         at = list.find(name, at + name.size())) {
        // A match counts only between spaces or the list's ends, so a name that merely begins a
        // longer extension name is passed over and the search goes on.
        const bool starts = at == 0 || list[at - 1] == ' ';
        const size_t end = at + name.size();
        const bool ends = end == list.size() || list[end] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

// Takes the two leading numbers and ignores the rest, so "2.1.0" gives 2 and 1. A string that does
// not start with a digit, or lacks the dot or the second number, gives the default value.
GLVersionNumber glVersionNumber(std::string_view version) {
    size_t at = 0;
    const int major = readNumber(version, at);
    if (major < 0 || at >= version.size() || version[at] != '.') return {};
    ++at;
    const int minor = readNumber(version, at);
    if (minor < 0) return {};
    return {major, minor};
}

bool offersMultisample(const GLDriverFacts& facts) {
    return atLeast(glVersionNumber(facts.Version), 1, 3) ||
           hasGLExtension(facts.Extensions, "GL_ARB_multisample");
}

bool offersMultisampledFramebuffer(const GLDriverFacts& facts) {
    const std::string_view e = facts.Extensions;
    // Version 3.0 or the ARB extension is enough alone; the older EXT route needs all three, as
    // multisampled storage and the blit came as separate extensions.
    return atLeast(glVersionNumber(facts.Version), 3, 0) ||
           hasGLExtension(e, "GL_ARB_framebuffer_object") ||
           (hasGLExtension(e, "GL_EXT_framebuffer_object") &&
            hasGLExtension(e, "GL_EXT_framebuffer_multisample") &&
            hasGLExtension(e, "GL_EXT_framebuffer_blit"));
}

std::optional<SampledFormat> largestFormatWithin(const std::vector<SampledFormat>& formats,
                                                 int wanted) {
    std::optional<SampledFormat> best;
    for (const SampledFormat& f : formats) {
        // A single sample smooths nothing, so counts below 2 are out. With 4 wanted, formats of 2,
        // 4 and 8 samples give the one of 4; with 1 wanted, none fits.
        if (f.Samples < 2 || f.Samples > wanted) continue;
        // The strict comparison keeps the earliest of formats with equal counts.
        if (!best || f.Samples > best->Samples) best = f;
    }
    return best;
}

std::optional<FramebufferFunctions> loadFramebufferFunctions(const GLDriverFacts& facts,
                                                             GLProcLoader load) {
    if (!load || !offersMultisampledFramebuffer(facts)) return std::nullopt;
    const bool core = atLeast(glVersionNumber(facts.Version), 3, 0) ||
                      hasGLExtension(facts.Extensions, "GL_ARB_framebuffer_object");
    // The ARB extension uses the core names unchanged, while the EXT ones end in EXT, as in
    // glGenFramebuffersEXT.
    const char* suffix = core ? "" : "EXT";
    FramebufferFunctions f;
    struct Entry {
        GLFunction* Slot;
        const char* Name;
    } entries[] = {
        {&f.GenFramebuffers, "glGenFramebuffers"},
        {&f.DeleteFramebuffers, "glDeleteFramebuffers"},
        {&f.BindFramebuffer, "glBindFramebuffer"},
        {&f.FramebufferRenderbuffer, "glFramebufferRenderbuffer"},
        {&f.CheckFramebufferStatus, "glCheckFramebufferStatus"},
        {&f.GenRenderbuffers, "glGenRenderbuffers"},
        {&f.DeleteRenderbuffers, "glDeleteRenderbuffers"},
        {&f.BindRenderbuffer, "glBindRenderbuffer"},
        {&f.RenderbufferStorageMultisample, "glRenderbufferStorageMultisample"},
        {&f.GetRenderbufferParameteriv, "glGetRenderbufferParameteriv"},
        {&f.BlitFramebuffer, "glBlitFramebuffer"},
    };
    for (const Entry& e : entries) {
        *e.Slot = loadNamed(load, e.Name, suffix);
        // One missing entry point rejects the whole set, so a caller never receives a partly
        // filled one.
        if (!*e.Slot) return std::nullopt;
    }
    return f;
}

int frameSamples(const SmoothedFramebuffer& framebuffer) {
    // The window's own samples come first. Otherwise the framebuffer's count applies only while
    // samples are wanted, so a count left from before reads as 0.
    if (framebuffer.WindowSamples > 0) return framebuffer.WindowSamples;
    return framebuffer.WantedSamples > 0 ? framebuffer.Samples : 0;
}

float drawnLineWidth(float width, int samples) {
    // With more than one sample the width becomes a whole number of at least 1: 0.3 gives 1 and
    // 2.5 gives 3. Otherwise it passes unchanged.
    return samples > 1 ? std::max(1.0f, std::round(width)) : width;
}

// Resets the names and the size but leaves the sample counts as they were; nothing is deleted, so
// the caller must not need the old objects freed.
void forgetSmoothedFramebuffer(SmoothedFramebuffer& framebuffer) {
    framebuffer.Framebuffer = 0;
    framebuffer.ColourBuffer = 0;
    framebuffer.DepthBuffer = 0;
    framebuffer.Width = 0;
    framebuffer.Height = 0;
}
