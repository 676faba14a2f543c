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
    if (kept == nullptr)
        kept = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
    return kept;
}

} // namespace

namespace scene_test {

GLCallCount GLCallCount::Now()
{
    return counted;
}

GLCallCount operator-(const GLCallCount& later, const GLCallCount& earlier)
{
    return {later.primitives - earlier.primitives, later.bitmaps - earlier.bitmaps,
            later.arrayDraws - earlier.arrayDraws, later.calls - earlier.calls};
}

} // namespace scene_test

// NOLINTBEGIN: each definition stands in for the GL library's entry point of the same name and signature.
extern "C" {

void glBegin(GLenum mode)
{
    static void (*next)(GLenum mode) = nullptr;
    ++counted.calls;
    ++counted.primitives;
    Next(next, "glBegin")(mode);
}

void glEnd(void)
{
    static void (*next)(void) = nullptr;
    ++counted.calls;
    Next(next, "glEnd")();
}

void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte* bitmap)
{
    static void (*next)(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte* bitmap) = nullptr;
    ++counted.calls;
    ++counted.bitmaps;
    Next(next, "glBitmap")(width, height, xorig, yorig, xmove, ymove, bitmap);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static void (*next)(GLenum mode, GLint first, GLsizei count) = nullptr;
    ++counted.calls;
    ++counted.arrayDraws;
    Next(next, "glDrawArrays")(mode, first, count);
}

void glMultiDrawArrays(GLenum mode, const GLint* first, const GLsizei* count, GLsizei drawcount)
{
    static void (*next)(GLenum mode, const GLint* first, const GLsizei* count, GLsizei drawcount) = nullptr;
    ++counted.calls;
    ++counted.arrayDraws;
    Next(next, "glMultiDrawArrays")(mode, first, count, drawcount);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    static void (*next)(GLenum mode, GLsizei count, GLenum type, const void* indices) = nullptr;
    ++counted.calls;
    ++counted.arrayDraws;
    Next(next, "glDrawElements")(mode, count, type, indices);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    static void (*next)(GLfloat x, GLfloat y, GLfloat z) = nullptr;
    ++counted.calls;
    Next(next, "glVertex3f")(x, y, z);
}

void glVertex3fv(const GLfloat* v)
{
    static void (*next)(const GLfloat* v) = nullptr;
    ++counted.calls;
    Next(next, "glVertex3fv")(v);
}

void glVertex4fv(const GLfloat* v)
{
    static void (*next)(const GLfloat* v) = nullptr;
    ++counted.calls;
    Next(next, "glVertex4fv")(v);
}

void glNormal3fv(const GLfloat* v)
{
    static void (*next)(const GLfloat* v) = nullptr;
    ++counted.calls;
    Next(next, "glNormal3fv")(v);
}

void glColor3fv(const GLfloat* v)
{
    static void (*next)(const GLfloat* v) = nullptr;
    ++counted.calls;
    Next(next, "glColor3fv")(v);
}

void glColor4fv(const GLfloat* v)
{
    static void (*next)(const GLfloat* v) = nullptr;
    ++counted.calls;
    Next(next, "glColor4fv")(v);
}

void glColor4ub(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha)
{
    static void (*next)(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha) = nullptr;
    ++counted.calls;
    Next(next, "glColor4ub")(red, green, blue, alpha);
}

void glColor3ub(GLubyte red, GLubyte green, GLubyte blue)
{
    static void (*next)(GLubyte red, GLubyte green, GLubyte blue) = nullptr;
    ++counted.calls;
    Next(next, "glColor3ub")(red, green, blue);
}

void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    static void (*next)(GLenum face, GLenum pname, const GLfloat* params) = nullptr;
    ++counted.calls;
    Next(next, "glMaterialfv")(face, pname, params);
}

void glRasterPos3f(GLfloat x, GLfloat y, GLfloat z)
{
    static void (*next)(GLfloat x, GLfloat y, GLfloat z) = nullptr;
    ++counted.calls;
    Next(next, "glRasterPos3f")(x, y, z);
}

void glEnable(GLenum cap)
{
    static void (*next)(GLenum cap) = nullptr;
    ++counted.calls;
    Next(next, "glEnable")(cap);
}

void glDisable(GLenum cap)
{
    static void (*next)(GLenum cap) = nullptr;
    ++counted.calls;
    Next(next, "glDisable")(cap);
}

void glLineWidth(GLfloat width)
{
    static void (*next)(GLfloat width) = nullptr;
    ++counted.calls;
    Next(next, "glLineWidth")(width);
}

void glLineStipple(GLint factor, GLushort pattern)
{
    static void (*next)(GLint factor, GLushort pattern) = nullptr;
    ++counted.calls;
    Next(next, "glLineStipple")(factor, pattern);
}

void glPointSize(GLfloat size)
{
    static void (*next)(GLfloat size) = nullptr;
    ++counted.calls;
    Next(next, "glPointSize")(size);
}

void glPolygonMode(GLenum face, GLenum mode)
{
    static void (*next)(GLenum face, GLenum mode) = nullptr;
    ++counted.calls;
    Next(next, "glPolygonMode")(face, mode);
}

void glShadeModel(GLenum mode)
{
    static void (*next)(GLenum mode) = nullptr;
    ++counted.calls;
    Next(next, "glShadeModel")(mode);
}

void glMatrixMode(GLenum mode)
{
    static void (*next)(GLenum mode) = nullptr;
    ++counted.calls;
    Next(next, "glMatrixMode")(mode);
}

void glLoadMatrixf(const GLfloat* m)
{
    static void (*next)(const GLfloat* m) = nullptr;
    ++counted.calls;
    Next(next, "glLoadMatrixf")(m);
}

void glMultMatrixf(const GLfloat* m)
{
    static void (*next)(const GLfloat* m) = nullptr;
    ++counted.calls;
    Next(next, "glMultMatrixf")(m);
}

void glLoadIdentity(void)
{
    static void (*next)(void) = nullptr;
    ++counted.calls;
    Next(next, "glLoadIdentity")();
}

void glPushMatrix(void)
{
    static void (*next)(void) = nullptr;
    ++counted.calls;
    Next(next, "glPushMatrix")();
}

void glPopMatrix(void)
{
    static void (*next)(void) = nullptr;
    ++counted.calls;
    Next(next, "glPopMatrix")();
}

void glPushAttrib(GLbitfield mask)
{
    static void (*next)(GLbitfield mask) = nullptr;
    ++counted.calls;
    Next(next, "glPushAttrib")(mask);
}

void glPopAttrib(void)
{
    static void (*next)(void) = nullptr;
    ++counted.calls;
    Next(next, "glPopAttrib")();
}

void glPushClientAttrib(GLbitfield mask)
{
    static void (*next)(GLbitfield mask) = nullptr;
    ++counted.calls;
    Next(next, "glPushClientAttrib")(mask);
}

void glPopClientAttrib(void)
{
    static void (*next)(void) = nullptr;
    ++counted.calls;
    Next(next, "glPopClientAttrib")();
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar)
{
    static void (*next)(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) = nullptr;
    ++counted.calls;
    Next(next, "glOrtho")(left, right, bottom, top, zNear, zFar);
}

void glPixelStorei(GLenum pname, GLint param)
{
    static void (*next)(GLenum pname, GLint param) = nullptr;
    ++counted.calls;
    Next(next, "glPixelStorei")(pname, param);
}

void glLightModeli(GLenum pname, GLint param)
{
    static void (*next)(GLenum pname, GLint param) = nullptr;
    ++counted.calls;
    Next(next, "glLightModeli")(pname, param);
}

void glColorMaterial(GLenum face, GLenum mode)
{
    static void (*next)(GLenum face, GLenum mode) = nullptr;
    ++counted.calls;
    Next(next, "glColorMaterial")(face, mode);
}

void glTexEnvi(GLenum target, GLenum pname, GLint param)
{
    static void (*next)(GLenum target, GLenum pname, GLint param) = nullptr;
    ++counted.calls;
    Next(next, "glTexEnvi")(target, pname, param);
}

void glBindTexture(GLenum target, GLuint texture)
{
    static void (*next)(GLenum target, GLuint texture) = nullptr;
    ++counted.calls;
    Next(next, "glBindTexture")(target, texture);
}

void glAlphaFunc(GLenum func, GLclampf ref)
{
    static void (*next)(GLenum func, GLclampf ref) = nullptr;
    ++counted.calls;
    Next(next, "glAlphaFunc")(func, ref);
}

void glBlendFunc(GLenum sfactor, GLenum dfactor)
{
    static void (*next)(GLenum sfactor, GLenum dfactor) = nullptr;
    ++counted.calls;
    Next(next, "glBlendFunc")(sfactor, dfactor);
}

void glDepthMask(GLboolean flag)
{
    static void (*next)(GLboolean flag) = nullptr;
    ++counted.calls;
    Next(next, "glDepthMask")(flag);
}

void glEnableClientState(GLenum array)
{
    static void (*next)(GLenum array) = nullptr;
    ++counted.calls;
    Next(next, "glEnableClientState")(array);
}

void glDisableClientState(GLenum array)
{
    static void (*next)(GLenum array) = nullptr;
    ++counted.calls;
    Next(next, "glDisableClientState")(array);
}

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    static void (*next)(GLint size, GLenum type, GLsizei stride, const void* pointer) = nullptr;
    ++counted.calls;
    Next(next, "glVertexPointer")(size, type, stride, pointer);
}

void glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    static void (*next)(GLint size, GLenum type, GLsizei stride, const void* pointer) = nullptr;
    ++counted.calls;
    Next(next, "glColorPointer")(size, type, stride, pointer);
}

void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    static void (*next)(GLint size, GLenum type, GLsizei stride, const void* pointer) = nullptr;
    ++counted.calls;
    Next(next, "glTexCoordPointer")(size, type, stride, pointer);
}

void glNormalPointer(GLenum type, GLsizei stride, const void* pointer)
{
    static void (*next)(GLenum type, GLsizei stride, const void* pointer) = nullptr;
    ++counted.calls;
    Next(next, "glNormalPointer")(type, stride, pointer);
}

void glBindBuffer(GLenum target, GLuint buffer)
{
    static void (*next)(GLenum target, GLuint buffer) = nullptr;
    ++counted.calls;
    Next(next, "glBindBuffer")(target, buffer);
}

} // extern "C"
// NOLINTEND
