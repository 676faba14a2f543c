#pragma once
// The pictures of the factory's tree items, in the order their indexes name them. Each item keeps its index
// under imageRole, so that what a tree shows can be told without looking at pixels.

#include <Qt>

class QIcon;

namespace torvoplantree {

class FactoryTreeImages {
public:
    enum Image { factory = 0, station = 1, robot = 2, sideMachine = 3, topMachine = 4 };
    static constexpr int imageRole = Qt::UserRole + 1;

    static QIcon Icon(Image image);
};

} // namespace torvoplantree
