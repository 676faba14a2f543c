#pragma once
// The factory's tree items and their pictures, in the order their indexes name them. Each item keeps its index
// under imageRole, so that what a tree shows can be told without looking at pixels, and its name as its folder
// has it under nameRole, while it shows the name with its control characters escaped.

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
    static constexpr int nameRole = Qt::UserRole + 2;

    static QIcon Icon(Image image);
    // A new item with its picture: the tree's top item without a parent, else among the parent's children
    // sorted by name in any letter case, as the tree control sorted them.
    static QTreeWidgetItem* AddItem(QTreeWidget& tree, QTreeWidgetItem* parent, const std::string& name, Image image);
    // The name an item was added with, for looking up its folder or file.
    static std::string NameOf(const QTreeWidgetItem& item);
};

} // namespace torvoplantree
