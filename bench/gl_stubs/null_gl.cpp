// An OpenGL whose entry points do nothing, linked into the frame-cost driver instead of OSMesa:
// what a frame then costs is our own code and the calls into the driver, nothing the driver does.
// Only the entry points the program uses are here; a new one shows up as a link error.
#include <GL/gl.h>

void glBegin(GLenum) {}
void glEnd() {}
void glVertex3d(GLdouble, GLdouble, GLdouble) {}
void glNormal3d(GLdouble, GLdouble, GLdouble) {}
void glColor3f(GLfloat, GLfloat, GLfloat) {}
void glColor4f(GLfloat, GLfloat, GLfloat, GLfloat) {}
void glTexCoord2d(GLdouble, GLdouble) {}

void glEnable(GLenum) {}
void glDisable(GLenum) {}
void glBlendFunc(GLenum, GLenum) {}
void glLogicOp(GLenum) {}
void glDepthFunc(GLenum) {}
void glShadeModel(GLenum) {}
void glLineWidth(GLfloat) {}
void glClear(GLbitfield) {}
void glViewport(GLint, GLint, GLsizei, GLsizei) {}
void glScissor(GLint, GLint, GLsizei, GLsizei) {}
void glFinish() {}

void glLightModeli(GLenum, GLint) {}
void glLightfv(GLenum, GLenum, const GLfloat*) {}
void glMaterialf(GLenum, GLenum, GLfloat) {}
void glMaterialfv(GLenum, GLenum, const GLfloat*) {}

void glMatrixMode(GLenum) {}
// No matrix is kept: a query answers the identity.
void glGetDoublev(GLenum, GLdouble* values) {
    for (int i = 0; i < 16; ++i)
        values[i] = i % 5 == 0 ? 1 : 0;
}
// The largest texture of the plain drivers the program must serve, and no errors.
void glGetIntegerv(GLenum p, GLint* values) {
    values[0] = p == GL_MAX_TEXTURE_SIZE ? 1024 : 0;
}
GLenum glGetError() {
    return GL_NO_ERROR;
}
void glPolygonOffset(GLfloat, GLfloat) {}
void glLoadIdentity() {}
void glLoadMatrixd(const GLdouble*) {}
void glPushMatrix() {}
void glPopMatrix() {}
void glFrustum(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) {}
void glOrtho(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) {}
void glRotated(GLdouble, GLdouble, GLdouble, GLdouble) {}
void glTranslated(GLdouble, GLdouble, GLdouble) {}
void glScaled(GLdouble, GLdouble, GLdouble) {}

void glGenTextures(GLsizei n, GLuint* textures) {
    static GLuint next = 1;
    for (GLsizei i = 0; i < n; ++i)
        textures[i] = next++;
}
void glDeleteTextures(GLsizei, const GLuint*) {}
void glBindTexture(GLenum, GLuint) {}
void glTexParameteri(GLenum, GLenum, GLint) {}
void glTexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid*) {}

GLuint glGenLists(GLsizei range) {
    static GLuint next = 1;
    const GLuint first = next;
    next += static_cast<GLuint>(range);
    return first;
}
void glNewList(GLuint, GLenum) {}
void glEndList() {}
void glCallList(GLuint) {}
void glDeleteLists(GLuint, GLsizei) {}
GLboolean glIsList(GLuint) {
    return GL_TRUE;
}
void glEnableClientState(GLenum) {}
void glDisableClientState(GLenum) {}
void glVertexPointer(GLint, GLenum, GLsizei, const GLvoid*) {}
void glColorPointer(GLint, GLenum, GLsizei, const GLvoid*) {}
void glDrawArrays(GLenum, GLint, GLsizei) {}
void glDrawElements(GLenum, GLsizei, GLenum, const GLvoid*) {}
