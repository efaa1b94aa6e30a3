// The rules of smooth edges, without a driver: which renderers draw in software, the samples each
// setting asks for, what a driver's version and extensions offer, the multisampled pixel format
// chosen from those a driver lists, and the framebuffer entry points taken by their core or EXT
// names.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "render/smooth_edges.h"

namespace {

TEST(SmoothEdges, AutomaticIsFourSamplesOnHardwareAndOffInSoftware) {
    struct Case {
        const char* renderer;
        bool software;
    } cases[] = {
        {"GDI Generic", true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},  // a driver that names nothing is taken for hardware
    };
    for (const Case& c : cases) {
        EXPECT_EQ(softwareRenderer(c.renderer), c.software) << c.renderer;
        EXPECT_EQ(wantedEdgeSamples(SmoothEdges::Automatic, c.renderer), c.software ? 0 : 4)
            << c.renderer;
    }
}

TEST(SmoothEdges, AChosenLevelAsksForItsSamplesOnEveryRenderer) {
    struct Case {
        SmoothEdges setting;
        int samples;
    } cases[] = {
        {SmoothEdges::Off, 0},    {SmoothEdges::TwoX, 2},           {SmoothEdges::FourX, 4},
        {SmoothEdges::EightX, 8}, {static_cast<SmoothEdges>(9), 0},  // a value no list holds asks
                                                                     // for nothing
    };
    for (const Case& c : cases) {
        for (const char* renderer : {"GDI Generic", "llvmpipe", "NVIDIA GeForce RTX 3060"})
            EXPECT_EQ(wantedEdgeSamples(c.setting, renderer), c.samples) << renderer;
    }
}

TEST(SmoothEdges, ExtensionsAreMatchedAsWholeNames) {
    const std::string list = "GL_EXT_framebuffer_object GL_ARB_multisample_x GL_ARB_robustness";
    struct Case {
        const char* name;
        bool listed;
    } cases[] = {
        {"GL_EXT_framebuffer_object", true},
        {"GL_ARB_robustness", true},
        {"GL_ARB_multisample", false},  // only a longer name starts so
        {"framebuffer_object", false},
        {"GL_EXT_framebuffer", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasGLExtension(list, c.name), c.listed) << c.name;
    EXPECT_FALSE(hasGLExtension("", "GL_ARB_multisample"));
}

TEST(SmoothEdges, VersionsAreReadFromTheirFirstTwoNumbers) {
    struct Case {
        const char* text;
        int major, minor;
    } cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5},
        {"1.1.0", 1, 1},
        {"1.1 Mesa 22.3.6", 1, 1},
        {"3.0", 3, 0},
        {"12.34", 12, 34},
        {"OpenGL ES 3.2", 0, 0},
        {"4", 0, 0},
        {"4.", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const GLVersionNumber v = glVersionNumber(c.text);
        EXPECT_EQ(v.Major, c.major) << c.text;
        EXPECT_EQ(v.Minor, c.minor) << c.text;
    }
}

TEST(SmoothEdges, WhatADriverOffersFollowsItsVersionAndExtensions) {
    const std::string allEXT =
        "GL_EXT_framebuffer_object GL_EXT_framebuffer_multisample GL_EXT_framebuffer_blit";
    struct Case {
        const char* what;
        GLDriverFacts facts;
        bool multisample, framebuffer;
    } cases[] = {
        {"the generic driver", {"GDI Generic", "1.1.0", "GL_WIN_swap_hint"}, false, false},
        {"a plain 1.1 lane", {"llvmpipe", "1.1 Mesa 22.3.6", ""}, false, false},
        {"1.1 with GL_ARB_multisample", {"x", "1.1", "GL_ARB_multisample"}, true, false},
        {"1.3", {"x", "1.3", ""}, true, false},
        {"2.1 with the EXT framebuffers", {"x", "2.1", allEXT}, true, true},
        {"2.1 without the blit", {"x", "2.1", allEXT.substr(0, allEXT.rfind(' '))}, true, false},
        {"2.1 with GL_ARB_framebuffer_object",
         {"x", "2.1", "GL_ARB_framebuffer_object"},
         true,
         true},
        {"3.0", {"x", "3.0", ""}, true, true},
        {"4.5", {"x", "4.5 (Compatibility Profile) Mesa", ""}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(offersMultisample(c.facts), c.multisample) << c.what;
        EXPECT_EQ(offersMultisampledFramebuffer(c.facts), c.framebuffer) << c.what;
    }
}

TEST(SmoothEdges, TheFormatWithTheMostSamplesUpToTheWantedIsChosen) {
    const std::vector<SampledFormat> offered = {{7, 4}, {8, 8}, {9, 2}, {10, 4}, {11, 16}, {12, 0}};
    struct Case {
        std::vector<SampledFormat> formats;
        int wanted;
        int format;  // 0: none
    } cases[] = {
        {offered, 8, 8},  {offered, 4, 7},  // the first of equals, in the driver's order
        {offered, 2, 9},  {offered, 3, 9},  {offered, 16, 11}, {offered, 1, 0},
        {offered, 0, 0},  {{{5, 4}}, 2, 0},  // a driver of four samples only has nothing up to two
        {{{5, 1}}, 4, 0},                    // one sample is no multisampling
        {{}, 8, 0},
    };
    for (const Case& c : cases) {
        const std::optional<SampledFormat> chosen = largestFormatWithin(c.formats, c.wanted);
        EXPECT_EQ(chosen ? chosen->Format : 0, c.format) << "wanted " << c.wanted;
    }
}

// The loader as a driver would answer it: an entry point for each name it knows.
std::map<std::string, int> known;
GLFunction dummyEntry() {
    return reinterpret_cast<GLFunction>(&dummyEntry);
}
GLFunction lookUp(const char* name) {
    return known.count(name) ? dummyEntry() : nullptr;
}

void knowNames(const char* suffix) {
    known.clear();
    for (const char* name :
         {"glGenFramebuffers", "glDeleteFramebuffers", "glBindFramebuffer",
          "glFramebufferRenderbuffer", "glCheckFramebufferStatus", "glGenRenderbuffers",
          "glDeleteRenderbuffers", "glBindRenderbuffer", "glRenderbufferStorageMultisample",
          "glGetRenderbufferParameteriv", "glBlitFramebuffer"}) {
        known[std::string(name) + suffix] = 1;
    }
}

TEST(SmoothEdges, FramebufferEntryPointsComeByTheNamesTheDriverOffers) {
    const GLDriverFacts core = {"x", "3.3", ""};
    const GLDriverFacts ext = {
        "x", "2.1",
        "GL_EXT_framebuffer_object GL_EXT_framebuffer_multisample GL_EXT_framebuffer_blit"};
    knowNames("");
    EXPECT_TRUE(loadFramebufferFunctions(core, lookUp).has_value());
    EXPECT_FALSE(loadFramebufferFunctions(ext, lookUp).has_value()) << "EXT names wanted";
    knowNames("EXT");
    const std::optional<FramebufferFunctions> loaded = loadFramebufferFunctions(ext, lookUp);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_NE(loaded->BlitFramebuffer, nullptr);
    EXPECT_NE(loaded->RenderbufferStorageMultisample, nullptr);
    EXPECT_FALSE(loadFramebufferFunctions(core, lookUp).has_value()) << "core names wanted";
    // One missing entry point is as good as none, and a driver that offers no framebuffers is not
    // asked at all.
    knowNames("EXT");
    known.erase("glBlitFramebufferEXT");
    EXPECT_FALSE(loadFramebufferFunctions(ext, lookUp).has_value());
    knowNames("");
    EXPECT_FALSE(loadFramebufferFunctions({"x", "2.1", ""}, lookUp).has_value());
    EXPECT_FALSE(loadFramebufferFunctions(core, nullptr).has_value());
}

TEST(SmoothEdges, PathsAreNamedAsTheReportWritesThem) {
    EXPECT_STREQ(edgePathName(EdgePath::Off), "off");
    EXPECT_STREQ(edgePathName(EdgePath::PixelFormat), "pixel_format");
    EXPECT_STREQ(edgePathName(EdgePath::Framebuffer), "framebuffer");
}

}  // namespace
