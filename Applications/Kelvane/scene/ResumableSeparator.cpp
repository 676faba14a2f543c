#include "Applications/Kelvane/scene/ResumableSeparator.h"

#include "Applications/Kelvane/scene/ScreenGlyphs.h"

#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoCacheElement.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/misc/SoState.h>

namespace kelvane {

SO_NODE_SOURCE(ResumableSeparator)

void ResumableSeparator::initClass()
{
    if (getClassTypeId() == SoType::badType())
        SO_NODE_INIT_CLASS(ResumableSeparator, SoSeparator, "Separator");
}

ResumableSeparator::ResumableSeparator()
{
    SO_NODE_CONSTRUCTOR(ResumableSeparator);
    // Written as "Separator" without a field description, so saved and exported scenes read anywhere.
    isBuiltIn = TRUE;
}

ResumableSeparator* ResumableSeparator::New(const char* name)
{
    initClass();
    auto* separator = new ResumableSeparator;
    if (name != nullptr)
        separator->setName(name);
    return separator;
}

const char* ResumableSeparator::getFileFormatName() const
{
    return "Separator";
}

// As the separator draws its children, except that a child the render leaves out is left alone: only an abort of
// the whole render ends the traversal.
void ResumableSeparator::GLRenderBelowPath(SoGLRenderAction* action)
{
    SoState* state = action->getState();
    state->push();
    if (!cullTest(state)) {
        const ScreenGlyphs::Gathering gathering(action);
        const SoChildList& list = *getChildren();
        for (int index = 0; index < list.getLength() && !action->hasTerminated(); ++index) {
            action->pushCurPath(index, list[index]);
            if (action->abortNow())
                SoCacheElement::invalidate(state);
            else
                list[index]->GLRenderBelowPath(action);
            action->popCurPath();
        }
    }
    state->pop();
}

} // namespace kelvane
