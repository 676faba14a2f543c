/*
 * Puts counting wrappers in front of a fixed set of OpenGL entry points, so that a test can tell
 * how many calls a piece of drawing makes. A call from the program enters the wrapper of the same
 * name, which raises the shared totals and then runs the library's function with the same
 * arguments. The totals only grow and are not reset here: a test takes one snapshot before the
 * drawing and one after, and subtracts the first from the second. They are plain integers without
 * a lock, so the wrapped calls have to come from a single thread.
 */
#include "Applications/Kelvane/scene/tests/GLCallCount.h"

#include <GL/gl.h>

#include <dlfcn.h>

namespace {

// Counted on the one thread that draws.
scene_test::GLCallCount counted;

// The library's own entry point of that name, found once.
template <typename Function>
Function Next(Function& kept, const char* name)
{
    // The lookup runs on the first call and its result stays in the caller's static pointer.
    // RTLD_NEXT makes the search start after the object that holds this code. A search from the
    // start could find the wrapper itself, which would then call itself without end.
    if (kept == nullptr)
        kept = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
    return kept;
}

// Counts the call among all calls and, where its kind is named, among those of that kind.
void Count(std::uint64_t scene_test::GLCallCount::*kind)
{
    // Each wrapper comes through here once per call, so this total covers named and unnamed kinds
    // alike.
    ++counted.calls;
    // Entry points without a kind of their own, such as glEnd, pass a null member pointer and
    // raise only the total.
    if (kind != nullptr)
        ++(counted.*kind);
}

} // namespace

namespace scene_test {

// Returns a copy, so a snapshot keeps its numbers while later calls go on counting.
GLCallCount GLCallCount::Now()
{
    return counted;
}

// The counters are unsigned: with the two snapshots swapped, a difference wraps round to a huge
// number instead of going negative.
GLCallCount operator-(const GLCallCount& later, const GLCallCount& earlier)
{
    // The values are matched to the fields by position, so their order here has to follow the
    // declaration order in the struct. A new counter needs its difference added at the same place.
    return {later.primitives - earlier.primitives, later.bitmaps - earlier.bitmaps,
            later.arrayDraws - earlier.arrayDraws, later.quadDraws - earlier.quadDraws, later.calls - earlier.calls};
}

} // namespace scene_test

// Each definition stands in for the GL library's entry point of the same name and signature: counts the call,
// then passes it on.
// NOLINTBEGIN
#define COUNTED_GL_CALL(name, kind, parameters, arguments)                                                             \
    void name parameters                                                                                               \
    {                                                                                                                  \
        static decltype(&name) next = nullptr;                                                                         \
        Count(kind);                                                                                                   \
        Next(next, #name) arguments;                                                                                   \
    }

extern "C" {

// Written out rather than made by the macro because it has to look at the mode. One call with
// GL_QUADS adds one each to calls, arrayDraws and quadDraws, whether it draws one quad or a
// hundred.
void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static decltype(&glDrawArrays) next = nullptr;
    // The quad counter is raised directly below, not by a second Count, which would add the same
    // call to the total twice.
    Count(&scene_test::GLCallCount::arrayDraws);
    if (mode == GL_QUADS)
        ++counted.quadDraws;
    Next(next, "glDrawArrays")(mode, first, count);
}

// The arguments are the entry point, its counter or nullptr, the parameter list, and the same
// parameters as passed on. The list has to agree with the declaration in GL/gl.h, or the
// definition conflicts with it. A triangle from glBegin, three glVertex3f and glEnd counts as one
// primitive and five calls. A glMultiDrawArrays call is one array draw, whatever its drawcount.
COUNTED_GL_CALL(glBegin, &scene_test::GLCallCount::primitives, (GLenum mode), (mode))
COUNTED_GL_CALL(glEnd, nullptr, (void), ())
COUNTED_GL_CALL(glBitmap, &scene_test::GLCallCount::bitmaps,
                (GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                 const GLubyte* bitmap),
                (width, height, xorig, yorig, xmove, ymove, bitmap))
COUNTED_GL_CALL(glMultiDrawArrays, &scene_test::GLCallCount::arrayDraws,
                (GLenum mode, const GLint* first, const GLsizei* count, GLsizei drawcount),
                (mode, first, count, drawcount))
COUNTED_GL_CALL(glDrawElements, &scene_test::GLCallCount::arrayDraws,
                (GLenum mode, GLsizei count, GLenum type, const void* indices), (mode, count, type, indices))
COUNTED_GL_CALL(glVertex3f, nullptr, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
COUNTED_GL_CALL(glVertex3fv, nullptr, (const GLfloat* v), (v))
COUNTED_GL_CALL(glVertex4fv, nullptr, (const GLfloat* v), (v))
COUNTED_GL_CALL(glNormal3fv, nullptr, (const GLfloat* v), (v))
COUNTED_GL_CALL(glColor3fv, nullptr, (const GLfloat* v), (v))
COUNTED_GL_CALL(glColor4fv, nullptr, (const GLfloat* v), (v))
COUNTED_GL_CALL(glColor4ub, nullptr, (GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha),
                (red, green, blue, alpha))
COUNTED_GL_CALL(glColor3ub, nullptr, (GLubyte red, GLubyte green, GLubyte blue), (red, green, blue))
COUNTED_GL_CALL(glMaterialfv, nullptr, (GLenum face, GLenum pname, const GLfloat* params), (face, pname, params))
COUNTED_GL_CALL(glRasterPos3f, nullptr, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
COUNTED_GL_CALL(glEnable, nullptr, (GLenum cap), (cap))
COUNTED_GL_CALL(glDisable, nullptr, (GLenum cap), (cap))
COUNTED_GL_CALL(glLineWidth, nullptr, (GLfloat width), (width))
COUNTED_GL_CALL(glLineStipple, nullptr, (GLint factor, GLushort pattern), (factor, pattern))
COUNTED_GL_CALL(glPointSize, nullptr, (GLfloat size), (size))
COUNTED_GL_CALL(glPolygonMode, nullptr, (GLenum face, GLenum mode), (face, mode))
COUNTED_GL_CALL(glShadeModel, nullptr, (GLenum mode), (mode))
COUNTED_GL_CALL(glMatrixMode, nullptr, (GLenum mode), (mode))
COUNTED_GL_CALL(glLoadMatrixf, nullptr, (const GLfloat* m), (m))
COUNTED_GL_CALL(glMultMatrixf, nullptr, (const GLfloat* m), (m))
COUNTED_GL_CALL(glLoadIdentity, nullptr, (void), ())
COUNTED_GL_CALL(glPushMatrix, nullptr, (void), ())
COUNTED_GL_CALL(glPopMatrix, nullptr, (void), ())
COUNTED_GL_CALL(glPushAttrib, nullptr, (GLbitfield mask), (mask))
COUNTED_GL_CALL(glPopAttrib, nullptr, (void), ())
COUNTED_GL_CALL(glPushClientAttrib, nullptr, (GLbitfield mask), (mask))
COUNTED_GL_CALL(glPopClientAttrib, nullptr, (void), ())
COUNTED_GL_CALL(glOrtho, nullptr,
                (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar),
                (left, right, bottom, top, zNear, zFar))
COUNTED_GL_CALL(glPixelStorei, nullptr, (GLenum pname, GLint param), (pname, param))
COUNTED_GL_CALL(glLightModeli, nullptr, (GLenum pname, GLint param), (pname, param))
COUNTED_GL_CALL(glColorMaterial, nullptr, (GLenum face, GLenum mode), (face, mode))
COUNTED_GL_CALL(glTexEnvi, nullptr, (GLenum target, GLenum pname, GLint param), (target, pname, param))
COUNTED_GL_CALL(glBindTexture, nullptr, (GLenum target, GLuint texture), (target, texture))
COUNTED_GL_CALL(glAlphaFunc, nullptr, (GLenum func, GLclampf ref), (func, ref))
COUNTED_GL_CALL(glBlendFunc, nullptr, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
COUNTED_GL_CALL(glDepthMask, nullptr, (GLboolean flag), (flag))
COUNTED_GL_CALL(glEnableClientState, nullptr, (GLenum array), (array))
COUNTED_GL_CALL(glDisableClientState, nullptr, (GLenum array), (array))
COUNTED_GL_CALL(glVertexPointer, nullptr, (GLint size, GLenum type, GLsizei stride, const void* pointer),
                (size, type, stride, pointer))
COUNTED_GL_CALL(glColorPointer, nullptr, (GLint size, GLenum type, GLsizei stride, const void* pointer),
                (size, type, stride, pointer))
COUNTED_GL_CALL(glTexCoordPointer, nullptr, (GLint size, GLenum type, GLsizei stride, const void* pointer),
                (size, type, stride, pointer))
COUNTED_GL_CALL(glNormalPointer, nullptr, (GLenum type, GLsizei stride, const void* pointer), (type, stride, pointer))
COUNTED_GL_CALL(glBindBuffer, nullptr, (GLenum target, GLuint buffer), (target, buffer))

} // extern "C"

#undef COUNTED_GL_CALL
// NOLINTEND
