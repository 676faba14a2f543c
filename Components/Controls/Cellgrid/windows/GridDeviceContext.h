#pragma once
// The engine passes device contexts, fonts and edit windows on without looking inside; here they are a painter
// a Qt font and the in-place edit.

#include <QFont>
#include <QPainter>

namespace cellgrid {

struct GridDeviceContext {
    QPainter& painter;
};

struct GridFont {
    QFont font;
};

class CTableEdit;

struct GridEditWindow {
    CTableEdit* edit;
};

} // namespace cellgrid
