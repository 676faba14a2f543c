#include "Applications/Kelvane/scene/SceneLabel.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <string>

namespace scenelabeltest {

const SbViewportRegion window(400, 400);

// A text at the centre of the window, seen from above; a shape far beside it, when asked for, is picked before it and
// leaves the pick's object space in its own.
struct Seen {
    explicit Seen(SoText2* text, bool shapeBefore = false)
    {
        root->ref();
        camera->position.setValue(0, 0, 10);
        camera->height = 10;
        root->addChild(camera);
        if (shapeBefore) {
            auto* elsewhere = new SoSeparator;
            elsewhere->pickCulling = SoSeparator::OFF;
            auto* place = new SoTranslation;
            place->translation.setValue(100, 0, 0);
            elsewhere->addChild(place);
            elsewhere->addChild(new SoCube);
            root->addChild(elsewhere);
        }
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
    for (const bool shapeBefore : {false, true}) {
        const Seen label(kelvane::SceneLabel::New(""), shapeBefore);
        const Seen text(new SoText2, shapeBefore);
        int picked = 0;
        for (short y = 150; y <= 240; y += 2)
            for (short x = 150; x <= 400; x += 3) {
                const bool onText = text.PickedAt(SbVec2s(x, y));
                picked += onText ? 1 : 0;
                EXPECT_EQ(label.PickedAt(SbVec2s(x, y)), onText)
                    << x << "," << y << (shapeBefore ? " after a shape" : "");
            }
        EXPECT_GT(picked, 100);
    }
}

} // namespace scenelabeltest
