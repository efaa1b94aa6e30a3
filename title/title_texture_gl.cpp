// The title texture's upload: one power-of-two texture within the driver's largest size, which
// every OpenGL 1.1 takes, and a check of the driver's answer instead of trusting it.
#include <GL/gl.h>

#include "title/title_texture.h"

namespace {

// Errors are sticky until read; left over ones would be taken for the upload's.
void forgetEarlierErrorsGL() {
    constexpr int kMostQueuedErrors = 16;  // one per error kind is all a driver keeps
    for (int i = 0; i < kMostQueuedErrors && glGetError() != GL_NO_ERROR; ++i) {
    }
}

int largestTextureGL(int limit) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return limit > 0 && limit < largest ? limit : largest;
}

}  // namespace

TitleTexture uploadTitleTextureGL(const HistoricalTextRaster& raster, int maxTextureSize) {
    const TitleTextureFit fit =
        fitTitleTexture(raster.W, raster.H, largestTextureGL(maxTextureSize));
    const HistoricalTextRaster texels = titleTextureTexels(raster, fit);
    if (texels.Pixels.empty()) return {};

    forgetEarlierErrorsGL();
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return {};
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // Bottom row first, as the raster holds it: t = 0 is the title's bottom edge.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texels.W, texels.H, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.Pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return {};
    }
    return {name, fit.S, fit.T};
}
