#pragma once
// A count of the changes made to the trees of program items: a name resolution remembered by a module is
// only good while the count has not moved since (collections changed, items renamed or re-parented).

#include <cstdint>

namespace kvshared {

class TreeChanges {
public:
    static void note();
    static std::uint64_t current();
};

} // namespace kvshared
