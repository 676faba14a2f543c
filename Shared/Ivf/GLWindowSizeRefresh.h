#pragma once
// Makes the GL library take the size of a viewer's window again at the first paint after each show, so that
// the first frame fills the window.
//
// When a GL widget is shown, Qt delivers the size it was given while hidden, and the widget binds its context
// to handle it, before Qt passes that size on to the native window: the context is bound to a window of its old
// size (100 x 30 on a first show). A software GL library (Mesa's, on a virtual display or with software rendering
// chosen) takes the window's size when the context is bound and takes it again only after a buffer swap, so the
// viewer's first frame went to a buffer of the old size: a corner of the window was drawn and the rest kept
// whatever the screen held there, until a resize or a second frame. At the first paint after a show the window
// has its size; one swap then makes the library take it before the viewer draws.

#include <QObject>

class QEvent;
class QGLWidget;

namespace kvshared {

class GLWindowSizeRefresh : public QObject {
public:
    // Watches the widget, which owns it.
    explicit GLWindowSizeRefresh(QGLWidget& widget);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshBufferSize();

    QGLWidget& m_widget;
    bool m_bShownSinceRefresh = false;
};

} // namespace kvshared
