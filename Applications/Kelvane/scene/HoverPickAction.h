#pragma once

#include <Inventor/SbBox3f.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSubAction.h>

#include <array>
#include <functional>
#include <set>

namespace kelvane {

// A ray pick of what lies under the pointer, for the view's hover and its context menu: it meets every shape along
// the ray, but of the lines of the movements' paths and the routines' names only the first it meets. Which of them
// lie there tells the hover nothing it reads (whether anything lies there does); in a dense view a hundred thousand
// of them may, each a picked point with its path, and the pick held the program for a second at every mouse move.
// Of targets drawn in one place it meets the first.
class HoverPickAction : public SoRayPickAction {
    SO_ACTION_HEADER(HoverPickAction);

public:
    static void initClass();
    explicit HoverPickAction(const SbViewportRegion& region);
    ~HoverPickAction() override;

    // Applies the pick to a path line or a name, which the hover reads nothing of, unless one was met before.
    void PickUnlessAnUnreadShapeWasMet(const std::function<void()>& pick);
    bool HasMetAnUnreadShape() const { return m_bMetAnUnreadShape; }
    // False for a target drawn where one already looked into lies, in the same box: a program's taught point is
    // often reached by thousands of movements, and only the first target along the ray is read.
    bool IsFirstTargetIn(const SbBox3f& box);

protected:
    void beginTraversal(SoNode* node) override;

private:
    bool m_bMetAnUnreadShape = false;
    std::set<std::array<float, 6>> m_targetBoxes;
};

} // namespace kelvane
