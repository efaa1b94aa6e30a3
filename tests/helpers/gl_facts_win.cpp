// Test helper that writes what OpenGL offers a Windows program here, one fact a line, for the
// plain OpenGL lane's script: a hidden window gets the saver's own pixel format request and a
// context, and the version, the extensions, the largest texture and the depth bits go to the file.
//   gl_facts.exe <output file>
// Exits 0, or 1 when no context could be made, 2 on bad arguments or no output file.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <GL/gl.h>
#include <shellapi.h>

#include <cstdio>

namespace {

const char* glText(GLenum name) {
    const char* t = reinterpret_cast<const char*>(glGetString(name));
    return t ? t : "";
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 2) return 2;
    FILE* out = _wfopen(argv[1], L"w");
    LocalFree(argv);
    if (!out) return 2;

    WNDCLASSW wc = {};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = L"VantrelGLFacts";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"GL facts", WS_POPUP, 0, 0, 64, 64, nullptr,
                                  nullptr, instance, nullptr);
    HDC dc = window ? GetDC(window) : nullptr;
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;
    const int format = dc ? ChoosePixelFormat(dc, &pfd) : 0;
    HGLRC context = format && SetPixelFormat(dc, format, &pfd) ? wglCreateContext(dc) : nullptr;
    if (!context || !wglMakeCurrent(dc, context)) {
        std::fclose(out);
        return 1;
    }
    GLint largestTexture = 0, depth = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    std::fprintf(out, "version %s\nextensions %s\nmax_texture_size %d\ndepth_bits %d\n",
                 glText(GL_VERSION), glText(GL_EXTENSIONS), largestTexture, depth);
    std::fclose(out);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    ReleaseDC(window, dc);
    DestroyWindow(window);
    return 0;
}
