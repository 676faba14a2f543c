#include "Applications/Kelvane/scene/SceneLabel.h"

#include "Applications/Kelvane/scene/ScreenGlyphs.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/SbMatrix.h>
#include <Inventor/actions/SoGLRenderAction.h>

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
