// Prints what an OSMesa context offers, one fact a line, for the plain OpenGL lane's script: the
// version, the extensions, the largest texture and the depth bits (of a context asking for
// VANTREL_GL_DEPTH_BITS, or 24).
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main() {
    const char* wanted = std::getenv("VANTREL_GL_DEPTH_BITS");
    const int depthBits = wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : 24;
    OSMesaContext context =
        OSMesaCreateContextExt(OSMESA_RGBA, depthBits, depthBits < 24 ? 0 : 8, 0, nullptr);
    std::vector<unsigned char> buffer(16 * 16 * 4);
    if (!context || !OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, 16, 16)) {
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
    OSMesaDestroyContext(context);
    return 0;
}
