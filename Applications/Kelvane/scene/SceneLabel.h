#pragma once

#include <Inventor/nodes/SoSubNode.h>
#include <Inventor/nodes/SoText2.h>

class SbMatrix;
class SoState;

namespace kelvane {

class ScreenGlyphs;

// A name in the program's scene (a target's, a routine's, a brush number beside a marker): a text at its point,
// drawn from the glyph atlas (ScreenGlyphs) rather than a bitmap a character, so that a routine's names are drawn
// from its kept arrays with the same pixels. Written to files, copied and picked as the SoText2 it is.
class SceneLabel : public SoText2 {
    SO_NODE_HEADER(SceneLabel);

public:
    static void initClass();
    SceneLabel();
    static SceneLabel* New(const char* text);

    void GLRender(SoGLRenderAction* action) override;
    void rayPick(SoRayPickAction* action) override;
    // The label as the state would draw it, its anchor taken into the space of toGlyphSpace.
    void AddTo(ScreenGlyphs& glyphs, SoState* state, const SbMatrix& toGlyphSpace) const;
    // How far from its point on the screen its letters may lie, in pixels, beyond a pick's own radius.
    float ReachPixels(SoState* state) const;

protected:
    // The label's point alone: its letters take a size on the screen, not in the scene.
    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    ~SceneLabel() override = default;
    const char* getFileFormatName() const override;

private:
    // The ray passes the label's point on the screen farther off than its letters reach.
    bool PassesFarFrom(SoRayPickAction* action) const;
    static float LetterPixels(SoState* state);
    int LongestLine() const;
};

} // namespace kelvane
