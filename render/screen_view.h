// One picture among the several a frame may hold, one per monitor of a desk: where it lies in
// the drawable and from where on the camera's orbit it is seen. The Windows shell lays the
// monitors out (shell/monitors.h); the frame composition draws each (frame_gl.h).
#pragma once

struct ScreenView {
    // The viewport, in pixels from the drawable's bottom-left corner, as OpenGL counts them.
    int X;
    int Y;
    int Width;
    int Height;
    double OrbitOffset;  // radians the camera stands further round the board than the orbit's pose
};
