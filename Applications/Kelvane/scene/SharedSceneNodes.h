#pragma once
// Nodes that many movements of a program's scene draw alike (a brush's colour, line style and label, the
// arrowhead of a move's direction, the look of an event marker): made once and added to every group that draws
// them, so that a large program's scene holds one of each rather than one per movement. Coin counts a node's
// parents, so a shared node lives as long as any scene holds it; nothing may change one in place.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

class SoNode;

namespace kelvane {

class SharedSceneNodes {
public:
    enum class Kind {
        kBrushLabel,
        kMaterial,
        kLineStyle,
        kSegmentLine,
        kDashedLineStyle,
        kMoveDirectionGlyph,
        kPointMarkerGlyph,
        kMarkerName,
        kArcComplexity,
        kArcCurve
    };

    SharedSceneNodes() = default;
    ~SharedSceneNodes();
    SharedSceneNodes(const SharedSceneNodes&) = delete;
    SharedSceneNodes& operator=(const SharedSceneNodes&) = delete;

    // What tells two nodes of a kind apart (a colour, a width, a size, a brush number), compared bit for bit.
    using Values = std::array<float, 3>;

    // The node kept for the kind and values, made by make the first time it is asked for.
    SoNode* Get(Kind kind, const Values& values, const std::function<SoNode*()>& make);
    // Forgets the nodes; those a scene still holds stay with it.
    void Clear();

private:
    std::map<std::pair<Kind, std::array<std::uint32_t, 3>>, SoNode*> m_nodes;
};

} // namespace kelvane
