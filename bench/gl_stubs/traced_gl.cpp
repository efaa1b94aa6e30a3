/*
 * Implements the OpenGL entry points as recorders: a call is folded, its number first and then its
 * arguments, into whatever sink() selects. State at file level links the calls: glNewList directs
 * what follows into a list until glEndList, glCallList folds a list's digest into the current
 * sink, and the pointer and client-state calls set up the arrays that the draw calls read later.
 * Addresses of arrays are left out of the digest, since they can differ between runs that draw the
 * same. Nothing here is locked, so the calls must come from one thread at a time.
 */
#include <GL/gl.h>

#include <cstring>
#include <map>

#include "bench/gl_stubs/gl_trace.h"

namespace {

// Fixed numbers for the entry points, so digests compare across builds.
enum class Call : uint32_t {
    // Add new entries at the end: one inserted earlier renumbers those after it and changes the
    // digests of frames that use them.
    Begin = 1,
    End,
    Vertex3d,
    Normal3d,
    Color3f,
    Color4f,
    TexCoord2d,
    Enable,
    Disable,
    BlendFunc,
    LogicOp,
    DepthFunc,
    ShadeModel,
    LineWidth,
    Clear,
    Viewport,
    LightModeli,
    Lightfv,
    Materialf,
    Materialfv,
    MatrixMode,
    LoadIdentity,
    LoadMatrixd,
    PushMatrix,
    PopMatrix,
    Frustum,
    Ortho,
    Rotated,
    Translated,
    Scaled,
    GenTextures,
    DeleteTextures,
    BindTexture,
    TexParameteri,
    TexImage2D,
    GetDoublev,
    GetIntegerv,
    GetError,
    PolygonOffset,
    GenLists,
    NewList,
    EndList,
    CallList,
    DeleteLists,
    EnableClientState,
    DisableClientState,
    VertexPointer,
    ColorPointer,
    DrawArrays,
    DrawElements,
    IsList,
    Scissor,
};

// The 64-bit FNV offset basis and prime. An empty trace or list has kStart as its digest, not 0.
constexpr uint64_t kStart = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

GLTrace trace{kStart, 0, 0};

// A compiled list: the digest and vertices of what it holds.
std::map<GLuint, GLTrace> lists;
// Starts at 1 because 0 in compiling means that no list is open.
GLuint nextList = 1;
GLuint compiling = 0;  // the list being compiled, 0 when none

// Where calls go now: the list being compiled or the frame's trace.
GLTrace& sink() {
    return compiling != 0 ? lists[compiling] : trace;
}

void foldWord(uint64_t word) {
    GLTrace& t = sink();
    // Multiplying after each exclusive-or makes the order count: the same words folded in another
    // order give another digest.
    t.Digest = (t.Digest ^ word) * kPrime;
    // A multiplication carries bits only upwards, so this brings the high bits back down to affect
    // the low ones too.
    t.Digest ^= t.Digest >> 29;
}

void countVertices(uint64_t n) {
    sink().Vertices += n;
}

// The client arrays as the program set them up; only tightly packed float arrays are used.
struct ClientArray {
    bool Enabled = false;
    GLint Size = 0;
    // The program's own memory, not a copy: it must stay valid until the last draw call that reads
    // it.
    const GLfloat* Data = nullptr;
};
ClientArray vertexArray;
ClientArray colourArray;

// The argument's bytes exactly as passed: a float's or double's bit pattern, not its value.
template <typename T>
void foldValue(T value) {
    static_assert(sizeof(T) <= sizeof(uint64_t));
    // Zeroed first, so the bytes a 4-byte value leaves uncovered are the same each time. Bit
    // patterns are compared, so 0.0 and -0.0 count as different.
    uint64_t word = 0;
    std::memcpy(&word, &value, sizeof(T));
    foldWord(word);
}

template <typename... Args>
void record(Call call, Args... args) {
    // The call's number goes in first, then the arguments from left to right, so two entry points
    // given equal arguments still differ.
    foldWord(static_cast<uint64_t>(call));
    (foldValue(args), ...);
    ++trace.Calls;  // a call made now, compiled into a list or not
}

template <typename T>
void foldArray(const T* values, size_t count) {
    // A null array adds nothing, which leaves only the call's own arguments in the digest.
    if (!values) return;
    for (size_t i = 0; i < count; ++i)
        foldValue(values[i]);
}

}  // namespace

GLTrace glTraceSoFar() {
    return trace;
}
void glTraceReset() {
    // Only the frame's trace starts over. Lists, client arrays and the next free names stay, so a
    // list compiled before the reset still replays with its digest and vertices.
    trace = {kStart, 0, 0};
}

void glBegin(GLenum mode) {
    record(Call::Begin, mode);
}
void glEnd() {
    record(Call::End);
}
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    record(Call::Vertex3d, x, y, z);
    // Goes to the same sink as the call: inside a list the vertex reaches the frame's count only
    // when the list is called.
    countVertices(1);
}
void glNormal3d(GLdouble x, GLdouble y, GLdouble z) {
    record(Call::Normal3d, x, y, z);
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    record(Call::Color3f, r, g, b);
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    record(Call::Color4f, r, g, b, a);
}
void glTexCoord2d(GLdouble s, GLdouble t) {
    record(Call::TexCoord2d, s, t);
}

void glEnable(GLenum cap) {
    record(Call::Enable, cap);
}
void glDisable(GLenum cap) {
    record(Call::Disable, cap);
}
void glBlendFunc(GLenum s, GLenum d) {
    record(Call::BlendFunc, s, d);
}
void glLogicOp(GLenum op) {
    record(Call::LogicOp, op);
}
void glDepthFunc(GLenum f) {
    record(Call::DepthFunc, f);
}
void glShadeModel(GLenum m) {
    record(Call::ShadeModel, m);
}
void glLineWidth(GLfloat w) {
    record(Call::LineWidth, w);
}
void glClear(GLbitfield mask) {
    record(Call::Clear, mask);
}
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    record(Call::Viewport, x, y, w, h);
}
void glScissor(GLint x, GLint y, GLsizei w, GLsizei h) {
    record(Call::Scissor, x, y, w, h);
}
void glFinish() {}  // the harness waiting for the target, not the program drawing

void glLightModeli(GLenum p, GLint v) {
    record(Call::LightModeli, p, v);
}
void glLightfv(GLenum light, GLenum p, const GLfloat* v) {
    record(Call::Lightfv, light, p);
    // Four floats are read whatever p is, so the caller's array must hold at least four.
    foldArray(v, 4);
}
void glMaterialf(GLenum face, GLenum p, GLfloat v) {
    record(Call::Materialf, face, p, v);
}
void glMaterialfv(GLenum face, GLenum p, const GLfloat* v) {
    record(Call::Materialfv, face, p);
    foldArray(v, 4);
}

void glMatrixMode(GLenum m) {
    record(Call::MatrixMode, m);
}
void glLoadIdentity() {
    record(Call::LoadIdentity);
}
void glLoadMatrixd(const GLdouble* m) {
    record(Call::LoadMatrixd);
    // All 16 values are folded, so two matrices that differ in a single bit give different
    // digests.
    foldArray(m, 16);
}
// No matrix is kept: a query answers the identity.
void glGetDoublev(GLenum p, GLdouble* values) {
    record(Call::GetDoublev, p);
    // Indexes 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix.
    for (int i = 0; i < 16; ++i)
        values[i] = i % 5 == 0 ? 1 : 0;
}
// The largest texture of the plain drivers the program must serve, and no errors.
void glGetIntegerv(GLenum p, GLint* values) {
    record(Call::GetIntegerv, p);
    values[0] = p == GL_MAX_TEXTURE_SIZE ? 1024 : 0;
}
GLenum glGetError() {
    record(Call::GetError);
    return GL_NO_ERROR;
}
void glPolygonOffset(GLfloat factor, GLfloat units) {
    record(Call::PolygonOffset, factor, units);
}
void glPushMatrix() {
    record(Call::PushMatrix);
}
void glPopMatrix() {
    record(Call::PopMatrix);
}
void glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    record(Call::Frustum, l, r, b, t, n, f);
}
void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    record(Call::Ortho, l, r, b, t, n, f);
}
void glRotated(GLdouble a, GLdouble x, GLdouble y, GLdouble z) {
    record(Call::Rotated, a, x, y, z);
}
void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
    record(Call::Translated, x, y, z);
}
void glScaled(GLdouble x, GLdouble y, GLdouble z) {
    record(Call::Scaled, x, y, z);
}

void glGenTextures(GLsizei n, GLuint* textures) {
    static GLuint next = 1;
    for (GLsizei i = 0; i < n; ++i)
        textures[i] = next++;
    // The names handed out are not folded here, but glBindTexture folds them. They count up from
    // 1, so the same order of requests gives the same names in every run.
    record(Call::GenTextures, n);
}
void glDeleteTextures(GLsizei n, const GLuint* textures) {
    record(Call::DeleteTextures, n);
    foldArray(textures, static_cast<size_t>(n));
}
void glBindTexture(GLenum target, GLuint t) {
    record(Call::BindTexture, target, t);
}
void glTexParameteri(GLenum target, GLenum p, GLint v) {
    record(Call::TexParameteri, target, p, v);
}
void glTexImage2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels) {
    // The pixels follow the sizes byte by byte, each as a word of its own: a 2 x 2 image adds 16
    // words.
    record(Call::TexImage2D, target, level, internal, w, h, border, format, type);
    // The RGBA bytes the title uploads.
    foldArray(static_cast<const unsigned char*>(pixels), static_cast<size_t>(w) * h * 4);
}

GLuint glGenLists(GLsizei range) {
    const GLuint first = nextList;
    // Reserves a block of names: with nextList at 5, a range of 3 returns 5 and leaves 8. No list
    // exists under them until glNewList.
    nextList += static_cast<GLuint>(range);
    record(Call::GenLists, range);
    return first;
}
void glNewList(GLuint list, GLenum mode) {
    // Recorded before compiling is set, so that the call itself counts for the frame and not for
    // the list's content.
    record(Call::NewList, mode);
    // Compiling a name again starts it from nothing; the earlier content is gone.
    lists[list] = {kStart, 0, 0};
    compiling = list;
}
void glEndList() {
    // Cleared before recording, so that the end of the list lands in the frame's trace and the
    // list's digest is final.
    compiling = 0;
    record(Call::EndList);
}
void glCallList(GLuint list) {
    const auto found = lists.find(list);
    // A name that was never compiled, or was deleted, counts as an empty list.
    const GLTrace held = found != lists.end() ? found->second : GLTrace{kStart, 0, 0};
    // The content's digest stands in for the list's name, so the same content under another name
    // folds alike. A list of 24 vertices called three times adds 72 vertices, but three calls.
    record(Call::CallList, held.Digest);
    countVertices(held.Vertices);
}
GLboolean glIsList(GLuint list) {
    record(Call::IsList, list);
    return lists.count(list) != 0 ? GL_TRUE : GL_FALSE;
}
void glDeleteLists(GLuint list, GLsizei range) {
    // The first name is left out of the digest; only the number of lists goes in.
    record(Call::DeleteLists, range);
    for (GLsizei i = 0; i < range; ++i)
        lists.erase(list + static_cast<GLuint>(i));
}

namespace {
ClientArray* clientArray(GLenum array) {
    // For other arrays the result is null: the call is then recorded but changes no state.
    return array == GL_VERTEX_ARRAY  ? &vertexArray
           : array == GL_COLOR_ARRAY ? &colourArray
                                     : nullptr;
}
}  // namespace
void glEnableClientState(GLenum array) {
    record(Call::EnableClientState, array);
    if (ClientArray* a = clientArray(array)) a->Enabled = true;
}
void glDisableClientState(GLenum array) {
    record(Call::DisableClientState, array);
    if (ClientArray* a = clientArray(array)) a->Enabled = false;
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* data) {
    // The values behind the pointer are folded by the draw calls, so what counts is what the array
    // holds at that time.
    record(Call::VertexPointer, size, type, stride);
    vertexArray.Size = size;
    vertexArray.Data = static_cast<const GLfloat*>(data);
}
void glColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* data) {
    record(Call::ColorPointer, size, type, stride);
    colourArray.Size = size;
    colourArray.Data = static_cast<const GLfloat*>(data);
}

namespace {
// The enabled arrays' values of vertex i, as the driver reads them.
void foldArrayElement(size_t i) {
    for (const ClientArray* a : {&vertexArray, &colourArray}) {
        // With three floats per vertex, vertex 2 starts at float 6. The vertex array always comes
        // before the colours, in whatever order the two were enabled.
        if (a->Enabled && a->Data) foldArray(a->Data + i * a->Size, static_cast<size_t>(a->Size));
    }
}
}  // namespace
void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    record(Call::DrawArrays, mode, first, count);
    for (GLsizei i = 0; i < count; ++i)
        foldArrayElement(static_cast<size_t>(first + i));
    // Vertices as sent, whatever the mode makes of them.
    countVertices(static_cast<uint64_t>(count));
}
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices) {
    record(Call::DrawElements, mode, count, type);
    // Read as GLuint whatever type says, so the program must pass GL_UNSIGNED_INT indices.
    const auto* index = static_cast<const GLuint*>(indices);
    for (GLsizei i = 0; i < count; ++i)
        foldArrayElement(index[i]);
    // A vertex shared by several triangles counts once for each index that names it.
    countVertices(static_cast<uint64_t>(count));
}
