#include "Components/Factory/Plantree/FactoryTreeImages.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace torvoplantree {

namespace {

constexpr int imageSize = 16;

// A plain 16 x 16 picture per kind of item: a coloured body with a dark border, told apart by colour.
QPixmap picture(Qt::GlobalColor colour)
{
    QPixmap pixmap(imageSize, imageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(colour);
    painter.drawRect(2, 2, imageSize - 5, imageSize - 5);
    return pixmap;
}

} // namespace

QIcon FactoryTreeImages::Icon(Image image)
{
    static const std::array<Qt::GlobalColor, 5> colours = {Qt::darkBlue, Qt::darkGreen, Qt::gray, Qt::darkYellow,
                                                           Qt::darkRed};
    return QIcon(picture(colours[static_cast<std::size_t>(image)]));
}

} // namespace torvoplantree
