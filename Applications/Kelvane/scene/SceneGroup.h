#pragma once

#include "Applications/Kelvane/scene/LeanSeparator.h"

#include <Inventor/nodes/SoSubNode.h>

namespace kelvane {

class HoverPickAction;

// A group of a movement's drawing that knows which part it is: its target, its path, or the markers of its
// path events. Picking and the update of one movement find the parts by it. A name would do the same, but
// Coin keeps one list per name of every node carrying it and searches that list whenever one of them goes,
// so a name on each of a large program's movements makes closing and rebuilding its scene grow with the
// square of its size. Written to files as a plain separator.
class SceneGroup : public LeanSeparator {
    SO_NODE_HEADER(SceneGroup);

public:
    enum class Part { kPath, kTarget, kEvents, kSetBrushes };

    static void initClass();
    SceneGroup();
    static SceneGroup* New(Part part);

    Part GetPart() const { return m_Part; }
    // The node is a group of that part.
    static bool IsPart(const SoNode* node, Part part);
    // The first child of the group that is a group of that part, or null.
    static SoGroup* FindPart(const SoGroup* group, Part part);

    // A hover's pick meets only the first path it reaches that lies under the pointer, and of targets in one place
    // the first.
    void pick(SoPickAction* action) override;

protected:
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

private:
    ~SceneGroup() override = default;
    void PickFirstTargetInItsPlace(HoverPickAction& hover);

    Part m_Part = Part::kPath;
};

} // namespace kelvane
