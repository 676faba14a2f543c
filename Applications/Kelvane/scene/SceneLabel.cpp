#include "Applications/Kelvane/scene/SceneLabel.h"

#include "Applications/Kelvane/scene/ScreenGlyphs.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/SbLine.h>
#include <Inventor/SbMatrix.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/elements/SoFontSizeElement.h>
#include <Inventor/elements/SoModelMatrixElement.h>
#include <Inventor/elements/SoViewVolumeElement.h>
#include <Inventor/elements/SoViewportRegionElement.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvane {

SO_NODE_SOURCE(SceneLabel)

void SceneLabel::initClass()
{
    if (getClassTypeId() == SoType::badType())
        SO_NODE_INIT_CLASS(SceneLabel, SoText2, "Text2");
}

SceneLabel::SceneLabel()
{
    SO_NODE_CONSTRUCTOR(SceneLabel);
    // Written as "Text2" without a field description, so saved and exported scenes read anywhere.
    isBuiltIn = TRUE;
}

SceneLabel* SceneLabel::New(const char* text)
{
    initClass();
    auto* label = new SceneLabel;
    label->string.setValue(text);
    return label;
}

const char* SceneLabel::getFileFormatName() const
{
    return "Text2";
}

// A box that took in the letters would depend on the camera, and so would the kept box of every group holding a
// label: each new camera had the viewer measure the whole scene again before a frame, for its clipping planes.
void SceneLabel::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center)
{
    center.setValue(0, 0, 0);
    box.setBounds(center, center);
}

// Coin lays out the label's letters to measure them against the ray, which for the many names of a large program
// made up a third of a pick under the pointer: a ray that passes the label's point farther off than any of its
// letters can reach is let go first.
void SceneLabel::rayPick(SoRayPickAction* action)
{
    if (shouldRayPick(action) && !PassesFarFrom(action))
        SoText2::rayPick(action);
}

bool SceneLabel::PassesFarFrom(SoRayPickAction* action) const
{
    SoState* state = action->getState();
    const SbViewVolume& volume = SoViewVolumeElement::get(state);
    SbVec3f anchor;
    SoModelMatrixElement::get(state).multVecMatrix(SbVec3f(0, 0, 0), anchor);
    SbVec3f anchorOnScreen;
    volume.projectToScreen(anchor, anchorOnScreen);
    // A point behind the eye or beyond the far plane is left to Coin's own measure.
    if (!(anchorOnScreen[2] >= 0 && anchorOnScreen[2] <= 1))
        return false;
    // The action's line is in the object space last set, which a shape picked before may have left in its own.
    action->setObjectSpace();
    SbVec3f rayPoint;
    SoModelMatrixElement::get(state).multVecMatrix(action->getLine().getPosition(), rayPoint);
    SbVec3f rayOnScreen;
    volume.projectToScreen(rayPoint, rayOnScreen);
    const float letter = LetterPixels(state);
    const float reach = action->getRadius() + 2 * letter;
    const SbVec2s window = SoViewportRegionElement::get(state).getViewportSizePixels();
    const float across = std::fabs(rayOnScreen[0] - anchorOnScreen[0]) * window[0];
    const float down = (anchorOnScreen[1] - rayOnScreen[1]) * window[1];
    return across > reach + letter * float(LongestLine()) || down > reach + 2 * letter * float(string.getNum()) ||
           -down > reach;
}

float SceneLabel::ReachPixels(SoState* state) const
{
    const float letter = LetterPixels(state);
    return 2 * letter + letter * float(std::max(LongestLine(), 2 * string.getNum()));
}

// A letter is no wider than the font is high, rises less than twice its height above the point, and the lines
// follow one another downward less than twice the height apart.
float SceneLabel::LetterPixels(SoState* state)
{
    return std::max(SoFontSizeElement::get(state), 1.0f);
}

int SceneLabel::LongestLine() const
{
    int longest = 0;
    for (int index = 0; index < string.getNum(); ++index)
        longest = std::max(longest, string[index].getLength());
    return longest;
}

void SceneLabel::GLRender(SoGLRenderAction* action)
{
    if (!shouldGLRender(action))
        return;
    ScreenGlyphs::DrawAlone(action, [this, action](ScreenGlyphs& glyphs) {
        AddTo(glyphs, action->getState(), SbMatrix::identity());
    });
}

void SceneLabel::AddTo(ScreenGlyphs& glyphs, SoState* state, const SbMatrix& toGlyphSpace) const
{
    std::vector<const char*> lines;
    for (int index = 0; index < string.getNum(); ++index)
        lines.push_back(string[index].getString());
    SbVec3f anchor;
    toGlyphSpace.multVecMatrix(SbVec3f(0, 0, 0), anchor);
    const auto justified = justification.getValue() == RIGHT    ? ScreenGlyphs::Justification::kRight
                           : justification.getValue() == CENTER ? ScreenGlyphs::Justification::kCenter
                                                                : ScreenGlyphs::Justification::kLeft;
    glyphs.AddText(anchor, lines, justified, ScreenGlyphs::CurrentColour(state));
}

} // namespace kelvane
