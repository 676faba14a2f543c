#pragma once
// The engine passes device contexts and fonts on without looking inside; here they are a painter
// and a Qt font.

#include <QFont>
#include <QPainter>

namespace cellgrid {

struct GridDeviceContext {
    QPainter& painter;
};

struct GridFont {
    QFont font;
};

} // namespace cellgrid
