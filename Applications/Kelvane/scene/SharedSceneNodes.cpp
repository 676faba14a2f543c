/*
 * Keeps one Coin node for each kind and set of values, holding one reference on it until Clear or
 * the destructor gives that back.
 */
#include "Applications/Kelvane/scene/SharedSceneNodes.h"

#include <Inventor/nodes/SoNode.h>

#include <bit>

namespace kelvane {

SharedSceneNodes::~SharedSceneNodes()
{
    Clear();
}

SoNode* SharedSceneNodes::Get(Kind kind, const Values& values, const std::function<SoNode*()>& make)
{
    const std::array<std::uint32_t, 3> bits = {std::bit_cast<std::uint32_t>(values[0]),
                                               std::bit_cast<std::uint32_t>(values[1]),
                                               std::bit_cast<std::uint32_t>(values[2])};
    // The map compares bits, not floats, so 0.0 and -0.0 get separate nodes and a NaN still finds
    // its own entry.
    const auto [found, made] = m_nodes.try_emplace({kind, bits}, nullptr);
    if (made) {
        found->second = make();
        found->second->ref();
    }
    return found->second;
}

void SharedSceneNodes::Clear()
{
    for (auto& [key, node] : m_nodes)
        node->unref();
    m_nodes.clear();
}

} // namespace kelvane
