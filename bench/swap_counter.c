/* Counts the frames an OpenGL program presents, for bench/endgame_compare.sh: preloaded with
 * LD_PRELOAD, it passes every glXSwapBuffers and eglSwapBuffers call on (XScreenSaver's hacks
 * present through EGL) and counts it in the 8-byte file named by VANTREL_SWAP_COUNT, mapped
 * shared so the count survives the program being killed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

typedef void (*GlxSwapBuffers)(void* display, unsigned long drawable);
typedef unsigned (*EglSwapBuffers)(void* display, void* surface);

static volatile uint64_t* swapCount(void) {
    static volatile uint64_t* count = NULL;
    static int opened = 0;
    if (!opened) {
        opened = 1;
        const char* path = getenv("VANTREL_SWAP_COUNT");
        int fd = path ? open(path, O_RDWR | O_CREAT, 0644) : -1;
        if (fd >= 0 && ftruncate(fd, sizeof(uint64_t)) == 0) {
            void* p = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (p != MAP_FAILED) count = (volatile uint64_t*)p;
        }
        if (fd >= 0) close(fd);
    }
    return count;
}

static void countFrame(void) {
    volatile uint64_t* count = swapCount();
    if (count) ++*count;
}

void glXSwapBuffers(void* display, unsigned long drawable) {
    static GlxSwapBuffers next = NULL;
    if (!next) next = (GlxSwapBuffers)dlsym(RTLD_NEXT, "glXSwapBuffers");
    countFrame();
    if (next) next(display, drawable);
}

unsigned eglSwapBuffers(void* display, void* surface) {
    static EglSwapBuffers next = NULL;
    if (!next) next = (EglSwapBuffers)dlsym(RTLD_NEXT, "eglSwapBuffers");
    countFrame();
    return next ? next(display, surface) : 0;
}
