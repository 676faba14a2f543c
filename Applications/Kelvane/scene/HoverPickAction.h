#pragma once

#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSubAction.h>

namespace kelvane {

// A ray pick of what lies under the pointer, for the view's hover and its context menu: it meets every shape along
// the ray, but of the lines of the movements' paths only the first it meets. Which of them lie there tells the hover
// nothing it reads (whether anything lies there does); in a dense view a hundred thousand of them may, each a
// picked point with its path, and the pick held the program for a second at every mouse move.
class HoverPickAction : public SoRayPickAction {
    SO_ACTION_HEADER(HoverPickAction);

public:
    static void initClass();
    explicit HoverPickAction(const SbViewportRegion& region);
    ~HoverPickAction() override;

    bool HasMetAPathLine() const { return m_bMetAPathLine; }
    void MeetAPathLine() { m_bMetAPathLine = true; }

protected:
    void beginTraversal(SoNode* node) override;

private:
    bool m_bMetAPathLine = false;
};

} // namespace kelvane
