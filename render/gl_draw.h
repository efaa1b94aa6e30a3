// The thin immediate-mode wrappers every drawing pass sends its colours, vertices and normals
// through, so that colour components are always limited to [0, 1].
#pragma once

#include <GL/gl.h>

#include "geometry/scalar.h"
#include "geometry/vec.h"

// Grey v limited to [0, 1], as glColor3f(v, v, v).
inline void glColor(double v) {
    float g = static_cast<float>(clamp(v, 0, 1));
    glColor3f(g, g, g);
}

// Each component limited to [0, 1], as glColor4f.
inline void glColorRGBA(double r, double g, double b, double a) {
    glColor4f(static_cast<float>(clamp(r, 0, 1)), static_cast<float>(clamp(g, 0, 1)),
              static_cast<float>(clamp(b, 0, 1)), static_cast<float>(clamp(a, 0, 1)));
}

inline void glVertex(double x, double y, double z) {
    glVertex3d(x, y, z);
}
inline void glVertex(Vec3 v) {
    glVertex3d(v.X, v.Y, v.Z);
}
inline void glNormal(double x, double y, double z) {
    glNormal3d(x, y, z);
}
inline void glNormal(Vec3 n) {
    glNormal3d(n.X, n.Y, n.Z);
}

// The state a run's context starts in, which the passes take for granted where they set none of
// their own: the depth test passing nearer or equal fragments, flat shading. The shells set it
// once their context is current.
inline void startRunContextGL() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_FLAT);
}
