/*
 * Copies the back buffer into a texture and draws it back as a quad over the whole window.
 * KeepBackBuffer makes a new texture when the current context has changed and new storage when the
 * size has. Draw checks nothing itself, so IsKeptFor must have returned true for the current
 * context first. When the context is about to go, a signal marks the picture as no longer kept.
 */
#include "Shared/Ivf/KeptPicture.h"

#include <Inventor/system/gl.h>

#include <QOpenGLContext>

namespace kvshared {

KeptPicture::~KeptPicture()
{
    // The connected lambda holds this object's address, so it must not outlive the object.
    QObject::disconnect(m_contextGoes);
}

// A texture belongs to the context that made it and goes with it: another context (the viewer's window made again)
// makes its own.
void KeptPicture::TakeTextureIn(QOpenGLContext* context)
{
    // Otherwise the former context's end would clear the state that by then belongs to the new
    // one.
    QObject::disconnect(m_contextGoes);
    m_context = context;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    m_texture = texture;
    // No real window size equals 0 by 0, so KeepBackBuffer goes on to set the filters and allocate
    // storage for the new texture.
    m_textureSize = SbVec2s(0, 0);
    m_contextGoes = QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, [this] {
        m_context = nullptr;
        m_bKept = false;
    });
}

void KeptPicture::KeepBackBuffer(SbVec2s size)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // Cleared first, so that the return without a context leaves no older picture counted as kept.
    m_bKept = false;
    if (context == nullptr)
        return;
    if (context != m_context)
        TakeTextureIn(context);
    // The pixel mode bit covers the read buffer chosen below, the texture bit the binding.
    glPushAttrib(GL_TEXTURE_BIT | GL_PIXEL_MODE_BIT);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    if (size != m_textureSize) {
        // One texel a pixel: the picture is drawn back unscaled, so that it is the same picture to the bit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size[0], size[1], 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        m_textureSize = size;
    }
    glReadBuffer(GL_BACK);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size[0], size[1]);
    glPopAttrib();
    m_size = size;
    m_bKept = true;
}

bool KeptPicture::IsKeptFor(SbVec2s size) const
{
    // A texture name has meaning only in its own context, so a matching size is not enough.
    return m_bKept && size == m_size && m_context != nullptr && m_context == QOpenGLContext::currentContext();
}

void KeptPicture::Draw() const
{
    // The attribute stack does not hold the matrices, so each of the three is pushed by itself.
    // With all of them identity, corners at -1 and 1 span the viewport.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, m_size[0], m_size[1]);
    for (GLenum capability : {GL_DEPTH_TEST, GL_LIGHTING, GL_BLEND, GL_ALPHA_TEST, GL_CULL_FACE, GL_FOG,
                              GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP, GL_TEXTURE_GEN_S,
                              GL_TEXTURE_GEN_T, GL_POLYGON_STIPPLE})
        glDisable(capability);
    // Only colour is written: a frame partway still needs the depths its earlier slices left.
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glActiveTexture(GL_TEXTURE0);
    // Fixed-function GL prefers an enabled cube map or 3D texture to a 2D one, which would hide
    // the picture.
    for (GLenum kind : {GL_TEXTURE_1D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP})
        glDisable(kind);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Takes the texel's colour as it is, whatever the current colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // The whole window, a texel's centre on each pixel's.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    // Comes last because it also restores the matrix mode, which the pops above change.
    glPopAttrib();
}

} // namespace kvshared
