/*
 * Paints each item's picture in code, so no image resource has to be loaded. AddItem stores the
 * raw name and the image index as item data beside the escaped text, and NameOf reads the raw name
 * back, so callers never have to undo the escaping.
 */
#include "Components/Factory/Plantree/FactoryTreeImages.h"

#include "Platform/Text/VisibleText.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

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
    // With the one-pixel pen the outline reaches one pixel past the given size: 2 plus 11 ends at
    // pixel 13, leaving a transparent margin of two pixels on each side.
    painter.drawRect(2, 2, imageSize - 5, imageSize - 5);
    return pixmap;
}

} // namespace

QIcon FactoryTreeImages::Icon(Image image)
{
    // The position is the Image value, so a new enumerator needs its colour at the same place.
    static const std::array<Qt::GlobalColor, 5> colours = {Qt::darkBlue, Qt::darkGreen, Qt::gray, Qt::darkYellow,
                                                           Qt::darkRed};
    return QIcon(picture(colours[static_cast<std::size_t>(image)]));
}

QTreeWidgetItem* FactoryTreeImages::AddItem(QTreeWidget& tree, QTreeWidgetItem* parent, const std::string& name,
                                            Image image)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromStdString(platform::VisibleText::of(name)));
    item->setData(0, nameRole, QString::fromStdString(name));
    item->setData(0, imageRole, static_cast<int>(image));
    item->setIcon(0, Icon(image));
    if (!parent) {
        tree.addTopLevelItem(item);
        return item;
    }
    // An equal name is stepped over, so items that differ only in case keep the order they were
    // added in.
    int position = 0;
    while (position < parent->childCount() &&
           parent->child(position)->text(0).compare(item->text(0), Qt::CaseInsensitive) <= 0)
        ++position;
    parent->insertChild(position, item);
    return item;
}

std::string FactoryTreeImages::NameOf(const QTreeWidgetItem& item)
{
    return item.data(0, nameRole).toString().toStdString();
}

} // namespace torvoplantree
