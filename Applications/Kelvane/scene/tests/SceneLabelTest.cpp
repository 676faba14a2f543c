#include "Applications/Kelvane/scene/SceneLabel.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoText2.h>

#include <gtest/gtest.h>

#include <string>

namespace scenelabeltest {

const SbViewportRegion window(400, 400);

// A text at the centre of the window, seen from above.
struct Seen {
    explicit Seen(SoText2* text)
    {
        root->ref();
        camera->position.setValue(0, 0, 10);
        camera->height = 10;
        root->addChild(camera);
        text->string.set1Value(0, "LONG_ROUTINE_NAME");
        text->string.set1Value(1, "2nd");
        root->addChild(text);
    }
    ~Seen() { root->unref(); }

    bool PickedAt(SbVec2s point) const
    {
        SoRayPickAction pick(window);
        pick.setPoint(point);
        pick.setRadius(2);
        pick.apply(root);
        return pick.getPickedPoint() != nullptr;
    }

    SoSeparator* root = new SoSeparator;
    SoOrthographicCamera* camera = new SoOrthographicCamera;
};

// A name is picked wherever the text it is would be picked: on its letters to their end and on every line, and
// nowhere beside them, however quickly a ray far from it is let go.
TEST(KelvaneSceneLabel, IsPickedWhereverItsTextWouldBe)
{
    SoDB::init();
    const Seen label(kelvane::SceneLabel::New(""));
    const Seen text(new SoText2);
    int picked = 0;
    for (short y = 150; y <= 240; y += 2)
        for (short x = 150; x <= 400; x += 3) {
            const bool onText = text.PickedAt(SbVec2s(x, y));
            picked += onText ? 1 : 0;
            EXPECT_EQ(label.PickedAt(SbVec2s(x, y)), onText) << x << "," << y;
        }
    EXPECT_GT(picked, 100);
}

} // namespace scenelabeltest
