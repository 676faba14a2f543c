#pragma once
// The factory's tree items and their pictures, in the order their indexes name them. Each item keeps its index
// under imageRole, so that what a tree shows can be told without looking at pixels.

#include <Qt>

#include <string>

class QIcon;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvoplantree {

class FactoryTreeImages {
public:
    enum Image { factory = 0, station = 1, robot = 2, sideMachine = 3, topMachine = 4 };
    static constexpr int imageRole = Qt::UserRole + 1;

    static QIcon Icon(Image image);
    // A new item with its picture: the tree's top item without a parent, else among the parent's children
    // sorted by name in any letter case, as the tree control sorted them.
    static QTreeWidgetItem* AddItem(QTreeWidget& tree, QTreeWidgetItem* parent, const std::string& name, Image image);
};

} // namespace torvoplantree
