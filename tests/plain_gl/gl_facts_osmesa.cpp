// Prints what an OSMesa context offers, one fact a line, for the plain OpenGL lane's script: the
// version, the extensions, the largest texture and the depth bits (of a context asking for
// VANTREL_GL_DEPTH_BITS, or 24).
#include <GL/gl.h>

#include <cstdio>

#include "toolbox/offscreen_gl.h"

int main() {
    constexpr int kSide = 16;  // any context will do: only its driver's answers are read
    OffscreenGL gl(kSide, kSide, ContextStart::Initial);
    if (!gl.ok()) {
        std::fprintf(stderr, "no OSMesa context\n");
        return 1;
    }
    const auto text = [](GLenum name) {
        const char* t = reinterpret_cast<const char*>(glGetString(name));
        return t ? t : "";
    };
    GLint largestTexture = 0, depth = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    std::printf("version %s\nextensions %s\nmax_texture_size %d\ndepth_bits %d\n", text(GL_VERSION),
                text(GL_EXTENSIONS), largestTexture, depth);
    return 0;
}
