/*
 * Draws a marker set's points as glyphs, either alone or as part of a larger batch. GLRender opens
 * a batch for this node and passes it to AddTo; another caller can pass its own batch and a matrix
 * into that batch's space. AddTo reads coordinates and colour from the traversal state, so both
 * must have been set by nodes traversed before it.
 */
#include "Applications/Kelvane/scene/SceneMarkerSet.h"

#include "Applications/Kelvane/scene/ScreenGlyphs.h"

#include <Inventor/SbMatrix.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoCoordinateElement.h>

#include <algorithm>

namespace kelvane {

SO_NODE_SOURCE(SceneMarkerSet)

void SceneMarkerSet::initClass()
{
    if (getClassTypeId() == SoType::badType())
        SO_NODE_INIT_CLASS(SceneMarkerSet, SoMarkerSet, "MarkerSet");
}

SceneMarkerSet::SceneMarkerSet()
{
    SO_NODE_CONSTRUCTOR(SceneMarkerSet);
    // Written as "MarkerSet" without a field description, so saved and exported scenes read anywhere.
    isBuiltIn = TRUE;
}

SceneMarkerSet* SceneMarkerSet::New(int markerIndex)
{
    // The class must be registered before the constructor runs.
    initClass();
    auto* markers = new SceneMarkerSet;
    markers->markerIndex.setValue(markerIndex);
    return markers;
}

const char* SceneMarkerSet::getFileFormatName() const
{
    return "MarkerSet";
}

void SceneMarkerSet::GLRender(SoGLRenderAction* action)
{
    if (!shouldGLRender(action))
        return;
    ScreenGlyphs::DrawAlone(action, [this, action](ScreenGlyphs& glyphs) {
        AddTo(glyphs, action->getState(), SbMatrix::identity());
    });
}

// A point past the last marker index takes the last one, as Coin's marker set does.
void SceneMarkerSet::AddTo(ScreenGlyphs& glyphs, SoState* state, const SbMatrix& toGlyphSpace) const
{
    const SoCoordinateElement* coordinates = SoCoordinateElement::getInstance(state);
    const int first = startIndex.getValue();
    // A start index past the last coordinate would give a negative number; it counts as no points.
    const int available = std::max(coordinates->getNum() - first, 0);
    // A negative numPoints means the rest of the coordinates. With 10 coordinates and a start of
    // 4, 6 are available: -1 and 8 both give 6, and 2 gives 2.
    const int count = numPoints.getValue() < 0 ? available : std::min(int(numPoints.getValue()), available);
    const ScreenGlyphs::Colour colour = ScreenGlyphs::CurrentColour(state);
    // An empty markerIndex draws nothing; the clamp below would otherwise read index -1.
    for (int index = 0; index < count && markerIndex.getNum() > 0; ++index) {
        SbVec3f anchor;
        toGlyphSpace.multVecMatrix(coordinates->get3(first + index), anchor);
        glyphs.AddMarker(anchor, markerIndex[std::min(index, markerIndex.getNum() - 1)], colour);
    }
}

} // namespace kelvane
