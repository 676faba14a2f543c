#pragma once

#include <Inventor/nodes/SoMarkerSet.h>
#include <Inventor/nodes/SoSubNode.h>

class SbMatrix;
class SoState;

namespace kelvane {

class ScreenGlyphs;

// Coin's markers at the points of the current coordinates, drawn from the glyph atlas (ScreenGlyphs) rather than a
// bitmap a point, so that a routine's markers are drawn from its kept arrays with the same pixels. Written to
// files, copied and picked as the SoMarkerSet it is.
class SceneMarkerSet : public SoMarkerSet {
    SO_NODE_HEADER(SceneMarkerSet);

public:
    static void initClass();
    SceneMarkerSet();
    static SceneMarkerSet* New(int markerIndex);

    void GLRender(SoGLRenderAction* action) override;
    // The markers as the state would draw them, their points taken into the space of toGlyphSpace.
    void AddTo(ScreenGlyphs& glyphs, SoState* state, const SbMatrix& toGlyphSpace) const;

protected:
    ~SceneMarkerSet() override = default;
    const char* getFileFormatName() const override;
};

} // namespace kelvane
