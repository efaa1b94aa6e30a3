// In the plain OpenGL lane (VANTREL_PLAIN_GL=1, set by tests/plain_gl/lane.sh) Mesa really is as
// plain as the generic OpenGL 1.1 of Windows: it reports version 1.1, lists none of the
// extensions the lane dropped (MESA_EXTENSION_OVERRIDE) nor any for non-power-of-two or
// rectangle textures, the context has a 16-bit depth buffer, and a texture whose sides are not
// powers of two is refused, as the title's texture was before it fitted itself into
// power-of-two sides. Outside the lane there is nothing to check.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "toolbox/offscreen_gl.h"

namespace {

bool inPlainLane() {
    const char* lane = std::getenv("VANTREL_PLAIN_GL");
    return lane && std::string(lane) == "1";
}

std::string glText(GLenum name) {
    const char* t = reinterpret_cast<const char*>(glGetString(name));
    return t ? t : "";
}

TEST(PlainOpenGLLane, MesaIsAsPlainAsTheGenericWindowsDriver) {
    if (!inPlainLane()) GTEST_SKIP() << "not in the plain OpenGL lane";
    OffscreenGL gl(64, 64);
    ASSERT_TRUE(gl.ok());
    EXPECT_EQ(glText(GL_VERSION).rfind("1.1", 0), 0u) << glText(GL_VERSION);
    std::istringstream dropped(
        std::getenv("MESA_EXTENSION_OVERRIDE") ? std::getenv("MESA_EXTENSION_OVERRIDE") : "");
    std::set<std::string> gone;
    for (std::string name; dropped >> name;)
        gone.insert(name.substr(1));  // after its minus
    EXPECT_FALSE(gone.empty());
    std::istringstream listed(glText(GL_EXTENSIONS));
    for (std::string name; listed >> name;) {
        EXPECT_EQ(gone.count(name), 0u) << name;
        EXPECT_EQ(name.find("texture_non_power_of_two"), std::string::npos) << name;
        EXPECT_EQ(name.find("texture_rectangle"), std::string::npos) << name;
    }
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_EQ(depthBits, 16);

    while (glGetError() != GL_NO_ERROR) {
    }
    const std::vector<unsigned char> texels(100 * 40 * 4, 255);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 100, 40, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE));
    glDeleteTextures(1, &name);
}

}  // namespace
