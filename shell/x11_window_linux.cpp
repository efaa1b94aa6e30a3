// The drawing window through Xlib and GLX. A full-screen run covers the default screen with an
// override-redirect window, grabs the keyboard and the pointer and hides the pointer, as a
// screensaver's own window does. In a window it is given, the program draws straight into it
// when its visual can hold a double-buffered OpenGL picture with depth, and otherwise into a
// child that follows the window's size; it never asks that window for input.
#include "shell/x11_window_linux.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/dpms.h>
#include <poll.h>

#include <cstdio>
#include <time.h>
#include <unistd.h>

#include "render/frame_gl.h"
#include "render/gl_draw.h"
#include "title/title_fonts_linux.h"

namespace {

constexpr const char* kWindowTitle = "Vantrel";
constexpr int kGrabAttempts = 50;           // another client may hold a grab for a moment
constexpr long kGrabRetryNanos = 10000000;  // 10 ms between attempts
constexpr int kMapWaitAttempts = 200;       // up to 2 s for the window to be mapped

// Set by the error handler, which Xlib calls with no context of ours, when the window we draw
// in has gone; read by the pump.
bool windowLost = false;

int recordXError(::Display*, XErrorEvent* event) {
    if (event->error_code == BadWindow || event->error_code == BadDrawable) windowLost = true;
    return 0;
}

// The connection to the server is gone: there is nothing left to draw on.
int leaveOnIOError(::Display*) {
    _exit(0);
}

void sleepNanos(long nanos) {
    timespec wait = {0, nanos};
    clock_nanosleep(CLOCK_MONOTONIC, 0, &wait, nullptr);
}

// A double-buffered RGBA visual with a depth buffer, the closest X has to the Windows pixel
// format (24-bit colour, 24-bit depth, 8-bit stencil); looser requests follow.
XVisualInfo* chooseGLVisual(X11State& x11) {
    int full[] = {GLX_RGBA,
                  GLX_DOUBLEBUFFER,
                  GLX_RED_SIZE,
                  8,
                  GLX_GREEN_SIZE,
                  8,
                  GLX_BLUE_SIZE,
                  8,
                  GLX_DEPTH_SIZE,
                  24,
                  GLX_STENCIL_SIZE,
                  8,
                  None};
    int plain[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 16, None};
    XVisualInfo* info = glXChooseVisual(x11.Connection, x11.Screen, full);
    return info ? info : glXChooseVisual(x11.Connection, x11.Screen, plain);
}

// The XVisualInfo of a window's own visual when OpenGL can draw there double-buffered with
// depth; null otherwise.
XVisualInfo* usableVisualOf(X11State& x11, const XWindowAttributes& attributes) {
    XVisualInfo wanted = {};
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    wanted.screen = x11.Screen;
    int count = 0;
    XVisualInfo* info =
        XGetVisualInfo(x11.Connection, VisualIDMask | VisualScreenMask, &wanted, &count);
    if (!info) return nullptr;
    int useGL = 0, rgba = 0, doubleBuffer = 0, depth = 0;
    glXGetConfig(x11.Connection, info, GLX_USE_GL, &useGL);
    glXGetConfig(x11.Connection, info, GLX_RGBA, &rgba);
    glXGetConfig(x11.Connection, info, GLX_DOUBLEBUFFER, &doubleBuffer);
    glXGetConfig(x11.Connection, info, GLX_DEPTH_SIZE, &depth);
    if (useGL && rgba && doubleBuffer && depth >= 16) return info;
    XFree(info);
    return nullptr;
}

Window createWindow(X11State& x11, Window parent, int width, int height, bool overrideRedirect,
                    long events) {
    x11.OwnColormap = XCreateColormap(x11.Connection, parent, x11.Visual->visual, AllocNone);
    XSetWindowAttributes attributes = {};
    attributes.colormap = x11.OwnColormap;
    attributes.background_pixel = BlackPixel(x11.Connection, x11.Screen);
    attributes.border_pixel = 0;
    attributes.override_redirect = overrideRedirect ? True : False;
    attributes.event_mask = events;
    const unsigned long mask =
        CWColormap | CWBackPixel | CWBorderPixel | CWOverrideRedirect | CWEventMask;
    return XCreateWindow(x11.Connection, parent, 0, 0, static_cast<unsigned>(width),
                         static_cast<unsigned>(height), 0, x11.Visual->depth, InputOutput,
                         x11.Visual->visual, mask, &attributes);
}

void nameWindow(X11State& x11, Window window) {
    XStoreName(x11.Connection, window, kWindowTitle);
    XClassHint hint = {};
    hint.res_name = const_cast<char*>("vantrel");
    hint.res_class = const_cast<char*>(kWindowTitle);
    XSetClassHint(x11.Connection, window, &hint);
}

// A cursor with no visible pixel, shown over the full-screen window.
Cursor makeBlankCursor(X11State& x11, Window window) {
    static const char empty[1] = {0};
    Pixmap pixmap = XCreateBitmapFromData(x11.Connection, window, empty, 1, 1);
    XColor black = {};
    Cursor cursor = XCreatePixmapCursor(x11.Connection, pixmap, pixmap, &black, &black, 0, 0);
    XFreePixmap(x11.Connection, pixmap);
    return cursor;
}

void waitUntilMapped(X11State& x11, Window window) {
    for (int i = 0; i < kMapWaitAttempts; ++i) {
        XEvent event;
        if (XCheckTypedWindowEvent(x11.Connection, window, MapNotify, &event)) return;
        sleepNanos(kGrabRetryNanos);
    }
}

// Keyboard and pointer go to the saver while it covers the screen. A grab held by another
// client is waited for briefly; without it the window still ends on what reaches it.
void grabInput(X11State& x11, Window window) {
    bool keyboard = false, pointer = false;
    for (int i = 0; i < kGrabAttempts && !(keyboard && pointer); ++i) {
        if (!keyboard) {
            keyboard = XGrabKeyboard(x11.Connection, window, True, GrabModeAsync, GrabModeAsync,
                                     CurrentTime) == GrabSuccess;
        }
        if (!pointer) {
            pointer =
                XGrabPointer(x11.Connection, window, True, ButtonPressMask | PointerMotionMask,
                             GrabModeAsync, GrabModeAsync, None, x11.BlankCursor,
                             CurrentTime) == GrabSuccess;
        }
        if (!(keyboard && pointer)) sleepNanos(kGrabRetryNanos);
    }
    x11.Grabbed = keyboard || pointer;
}

bool createFullScreenWindow(X11State& x11) {
    const int width = DisplayWidth(x11.Connection, x11.Screen);
    const int height = DisplayHeight(x11.Connection, x11.Screen);
    const long events = KeyPressMask | ButtonPressMask | PointerMotionMask | StructureNotifyMask |
                        VisibilityChangeMask;
    x11.Drawable = createWindow(x11, x11.Root, width, height, true, events);
    x11.OwnDrawable = true;
    x11.Size = {width, height};
    // The screen's size changes with a RandR change (a resolution, a monitor added or removed),
    // which resizes the root window; the window follows it.
    XSelectInput(x11.Connection, x11.Root, StructureNotifyMask);
    x11.FollowsRoot = true;
    nameWindow(x11, x11.Drawable);
    x11.BlankCursor = makeBlankCursor(x11, x11.Drawable);
    XDefineCursor(x11.Connection, x11.Drawable, x11.BlankCursor);
    XMapRaised(x11.Connection, x11.Drawable);
    waitUntilMapped(x11, x11.Drawable);
    grabInput(x11, x11.Drawable);
    return true;
}

bool createOwnWindow(X11State& x11, int width, int height) {
    x11.Drawable = createWindow(x11, x11.Root, width, height, false,
                                StructureNotifyMask | VisibilityChangeMask);
    x11.OwnDrawable = true;
    x11.Size = {width, height};
    nameWindow(x11, x11.Drawable);
    x11.DeleteWindow = XInternAtom(x11.Connection, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(x11.Connection, x11.Drawable, &x11.DeleteWindow, 1);
    XMapRaised(x11.Connection, x11.Drawable);
    return true;
}

bool adoptWindow(X11State& x11, Window target, std::string& error) {
    windowLost = false;
    XWindowAttributes attributes = {};
    const Status found = XGetWindowAttributes(x11.Connection, target, &attributes);
    XSync(x11.Connection, False);
    if (!found || windowLost) {
        error = "there is no window with that id on this display";
        return false;
    }
    x11.Target = target;
    x11.Size = {attributes.width, attributes.height};
    // Only the window's changes are asked for: its input belongs to whoever owns it.
    XSelectInput(x11.Connection, target, StructureNotifyMask | VisibilityChangeMask);
    XVisualInfo* own = usableVisualOf(x11, attributes);
    if (own) {
        XFree(x11.Visual);
        x11.Visual = own;
        x11.Drawable = target;
        return true;
    }
    x11.Drawable = createWindow(x11, target, attributes.width, attributes.height, false,
                                StructureNotifyMask | VisibilityChangeMask);
    x11.OwnDrawable = true;
    XMapWindow(x11.Connection, x11.Drawable);
    return true;
}

}  // namespace

bool openSaverDisplay(X11State& x11, std::string& error) {
    x11.Connection = XOpenDisplay(nullptr);
    if (!x11.Connection) {
        error = "cannot open the X display (is DISPLAY set?)";
        return false;
    }
    XSetErrorHandler(recordXError);
    XSetIOErrorHandler(leaveOnIOError);
    x11.Screen = DefaultScreen(x11.Connection);
    x11.Root = RootWindow(x11.Connection, x11.Screen);
    int eventBase = 0, errorBase = 0;
    x11.HasDpms = DPMSQueryExtension(x11.Connection, &eventBase, &errorBase) == True &&
                  DPMSCapable(x11.Connection) == True;
    return true;
}

CursorPoint saverCursorPosition(const X11State& x11) {
    Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(x11.Connection, x11.Root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
    return {rootX, rootY};
}

bool createSaverWindow(X11State& x11, const LinuxLaunch& launch, std::string& error) {
    x11.Visual = chooseGLVisual(x11);
    if (!x11.Visual) {
        error = "the display offers no double-buffered OpenGL visual (GLX)";
        return false;
    }
    bool made = false;
    switch (launch.Mode) {
        case LinuxMode::Embedded:
            made = adoptWindow(
                x11, launch.WindowID != 0 ? static_cast<Window>(launch.WindowID) : x11.Root, error);
            break;
        case LinuxMode::Window:
            made = createOwnWindow(x11, launch.Width, launch.Height);
            break;
        default:
            made = createFullScreenWindow(x11);
            break;
    }
    XSync(x11.Connection, False);
    return made;
}

bool initOpenGL(X11State& x11, TitleState& title, std::string& error) {
    x11.Context = glXCreateContext(x11.Connection, x11.Visual, nullptr, True);
    if (!x11.Context) x11.Context = glXCreateContext(x11.Connection, x11.Visual, nullptr, False);
    if (!x11.Context || !glXMakeCurrent(x11.Connection, x11.Drawable, x11.Context)) {
        error = "OpenGL could not be initialised through GLX";
        return false;
    }
    startRunContextGL();
    title.Fonts.Text = freeTypeTitleText();
    title.Fonts.DrawableHeight = x11.Size.Height;
    initHistoricalTitleGL(title);
    return true;
}

void cleanupOpenGL(X11State& x11, RunDrawing& drawing) {
    TitleState& title = drawing.Title;
    if (!x11.Connection) return;
    if (x11.Context && windowLost) {
        // Mesa's software rasteriser corrupts its heap when it lets go of a drawable that no
        // longer exists, and closing the display would make it do so. The run is over: the
        // server frees the context and the window with the connection, the kernel the rest.
        std::fflush(nullptr);
        _exit(0);
    }
    if (x11.Context) {
        releaseRunDrawingGL(drawing);
        glXMakeCurrent(x11.Connection, None, nullptr);
        glXDestroyContext(x11.Connection, x11.Context);
        x11.Context = nullptr;
    }
    title.Fonts.DrawableHeight = 0;
    removeEmbeddedBebasFont(title.Fonts);
    if (x11.Grabbed) {
        XUngrabPointer(x11.Connection, CurrentTime);
        XUngrabKeyboard(x11.Connection, CurrentTime);
    }
    if (x11.OwnDrawable && !windowLost) XDestroyWindow(x11.Connection, x11.Drawable);
    if (x11.BlankCursor) XFreeCursor(x11.Connection, x11.BlankCursor);
    if (x11.OwnColormap) XFreeColormap(x11.Connection, x11.OwnColormap);
    if (x11.Visual) XFree(x11.Visual);
    XCloseDisplay(x11.Connection);
    x11 = X11State();
}

X11Events pumpX11Events(X11State& x11) {
    X11Events seen;
    while (XPending(x11.Connection) > 0) {
        XEvent event;
        XNextEvent(x11.Connection, &event);
        switch (event.type) {
            case KeyPress:
            case ButtonPress:
                seen.EndingInput = true;
                break;
            case MotionNotify:
                seen.Moved = true;
                break;
            case ConfigureNotify: {
                const XConfigureEvent& c = event.xconfigure;
                if (c.window == x11.Target && x11.OwnDrawable) {
                    XResizeWindow(x11.Connection, x11.Drawable, static_cast<unsigned>(c.width),
                                  static_cast<unsigned>(c.height));
                }
                if (c.window == x11.Root && x11.FollowsRoot) {
                    XMoveResizeWindow(x11.Connection, x11.Drawable, 0, 0,
                                      static_cast<unsigned>(c.width),
                                      static_cast<unsigned>(c.height));
                    x11.Size = {c.width, c.height};
                } else if (c.window == x11.Drawable || c.window == x11.Target) {
                    x11.Size = {c.width, c.height};
                }
                break;
            }
            case VisibilityNotify:
                if (event.xvisibility.window == x11.Drawable) {
                    x11.Obscured = unseenForVisibility(event.xvisibility.state);
                }
                break;
            case UnmapNotify:
            case MapNotify: {
                const Window w = event.type == MapNotify ? event.xmap.window : event.xunmap.window;
                if (w == x11.Drawable || w == x11.Target) x11.Unmapped = event.type == UnmapNotify;
                break;
            }
            case DestroyNotify:
                if (event.xdestroywindow.window == x11.Drawable ||
                    event.xdestroywindow.window == x11.Target) {
                    windowLost = true;
                }
                break;
            case ClientMessage:
                if (static_cast<Atom>(event.xclient.data.l[0]) == x11.DeleteWindow &&
                    x11.DeleteWindow != 0) {
                    seen.Quit = true;
                }
                break;
            default:
                break;
        }
    }
    seen.Quit = seen.Quit || windowLost;
    return seen;
}

DrawableSize saverDrawableSize(const X11State& x11) {
    return x11.Size;
}

void presentFrame(const X11State& x11) {
    glXSwapBuffers(x11.Connection, x11.Drawable);
}

DisplayWatch saverDisplayWatch(X11State& x11, int64_t now) {
    if (x11.HasDpms && (x11.DpmsLookedAt == 0 || now - x11.DpmsLookedAt >= kDpmsLookNanos)) {
        CARD16 level = DPMSModeOn;
        BOOL enabled = False;
        if (DPMSInfo(x11.Connection, &level, &enabled)) {
            x11.DpmsDark = displayOffForDpms(enabled == True, level);
        }
        x11.DpmsLookedAt = now;
    }
    DisplayWatch watch;
    watch.DisplayOff = x11.DpmsDark;
    watch.WindowUnseen = x11.Unmapped || x11.Obscured;
    return watch;
}

void waitForX11Events(const X11State& x11, int64_t nanos) {
    if (XPending(x11.Connection) > 0) return;
    pollfd server = {ConnectionNumber(x11.Connection), POLLIN, 0};
    poll(&server, 1, static_cast<int>(nanos / 1000000));
}
