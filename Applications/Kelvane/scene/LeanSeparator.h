#pragma once

#include <Inventor/SbBox3f.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoSubNode.h>

namespace kelvane {

// A separator for the small groups a program's scene has several of for every target (a movement's points,
// their paths, markers and arrowheads): what its children set stays inside it, as in a separator, and it is
// written to files as a plain separator, but of a separator's caches it keeps only its box for picks. Coin's
// separator takes about 1.2 KB before it is ever drawn (per-thread storage for render caches, a mutex for its
// box cache, its own copies of four policy fields' enum tables), which made separators a third of the scene's
// memory. The movement's own group is one too: the routine's group above them culls picks by runs of movements.
class LeanSeparator : public SoGroup {
    SO_NODE_HEADER(LeanSeparator);

public:
    static void initClass();
    LeanSeparator();
    static LeanSeparator* New();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    void search(SoSearchAction* action) override;
    void getPrimitiveCount(SoGetPrimitiveCountAction* action) override;
    void audioRender(SoAudioRenderAction* action) override;
    SbBool affectsState() const override;
    void notify(SoNotList* list) override;

protected:
    ~LeanSeparator() override = default;
    const char* getFileFormatName() const override;
    // The children's box in this group's own space as last measured, or null.
    const SbBox3f* MeasuredBox() const { return m_bPickBoxValid ? &m_PickBox : nullptr; }

private:
    bool MissedBy(SoPickAction* action) const;

    // The children's box in this group's own space, as last measured: a ray pick that misses it skips the
    // group, as a separator's box cache would. The scene's groups hold the coordinates their shapes are drawn
    // with, so what is set above a group does not change its box. None for a group holding screen-sized text,
    // whose box changes with the view.
    SbBox3f m_PickBox;
    bool m_bPickBoxValid = false;
};

} // namespace kelvane
