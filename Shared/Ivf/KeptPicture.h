#pragma once
// A picture of a viewer's window kept in a texture of its GL context: the back buffer copied once a frame is whole,
// so that the window can be shown it again without drawing its scene, and a frame partway in the back buffer can be
// set aside while the window is shown another picture. Used with the viewer's context current.

#include <Inventor/SbLinear.h>

#include <QMetaObject>

class QOpenGLContext;

namespace kvshared {

class KeptPicture {
public:
    KeptPicture() = default;
    ~KeptPicture();
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // Copies the back buffer's pixels of the size given, from its lower left corner.
    void KeepBackBuffer(SbVec2s size);
    // What was kept is of no use any more: the window now shows something else.
    void Forget() { m_bKept = false; }
    // A picture of the size is kept, in the context now current.
    bool IsKeptFor(SbVec2s size) const;
    // Draws what was kept into the draw buffer, over all of it, leaving the context's state as it found it.
    void Draw() const;

private:
    void TakeTextureIn(QOpenGLContext* context);

    QOpenGLContext* m_context = nullptr;
    QMetaObject::Connection m_contextGoes;
    unsigned m_texture = 0;
    SbVec2s m_textureSize{0, 0};
    SbVec2s m_size{0, 0};
    bool m_bKept = false;
};

} // namespace kvshared
