#include "Applications/Kelvane/scene/LeanSeparator.h"

#include "Applications/Kelvane/scene/SceneDocumentParts.h"

#include <Inventor/actions/SoAudioRenderAction.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoGetMatrixAction.h>
#include <Inventor/actions/SoGetPrimitiveCountAction.h>
#include <Inventor/actions/SoHandleEventAction.h>
#include <Inventor/actions/SoPickAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/elements/SoLocalBBoxMatrixElement.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/misc/SoState.h>

namespace kelvane {

SO_NODE_SOURCE(LeanSeparator)

void LeanSeparator::initClass()
{
    if (getClassTypeId() == SoType::badType())
        SO_NODE_INIT_CLASS(LeanSeparator, SoGroup, "Group");
}

LeanSeparator::LeanSeparator()
{
    SO_NODE_CONSTRUCTOR(LeanSeparator);
    // Written as "Separator" without a field description, so saved and exported scenes read anywhere.
    isBuiltIn = TRUE;
}

LeanSeparator* LeanSeparator::New()
{
    initClass();
    return new LeanSeparator;
}

const char* LeanSeparator::getFileFormatName() const
{
    return "Separator";
}

void LeanSeparator::doAction(SoAction* action)
{
    action->getState()->push();
    SoGroup::doAction(action);
    action->getState()->pop();
}

// Off the path nothing below can change what the path's nodes are drawn with.
void LeanSeparator::GLRender(SoGLRenderAction* action)
{
    if (action->getCurPathCode() == SoAction::OFF_PATH)
        return;
    action->getState()->push();
    SoGroup::GLRender(action);
    action->getState()->pop();
}

void LeanSeparator::callback(SoCallbackAction* action)
{
    action->getState()->push();
    SoGroup::callback(action);
    action->getState()->pop();
}

// As a separator measures: the children's box in this group's own space, then placed by the transformation
// above it, with the children's centre as the group's. The box goes up aligned with the group's axes: Coin unites
// boxes in the frame of the first one, so one kept in the frame of a turned shape grew with the order in which
// the groups were met, and a View All measured in steps, which meets them in another, fitted another camera.
void LeanSeparator::getBoundingBox(SoGetBoundingBoxAction* action)
{
    if (action->getCurPathCode() == SoAction::OFF_PATH)
        return;
    SoState* state = action->getState();
    const SbXfBox3f outer = action->getXfBoundingBox();
    state->push();
    SoLocalBBoxMatrixElement::makeIdentity(state);
    action->getXfBoundingBox().makeEmpty();
    SoGroup::getBoundingBox(action);
    const SbXfBox3f inner = action->getXfBoundingBox();
    const bool centerSet = action->isCenterSet();
    const SbVec3f center = centerSet ? action->getCenter() : SbVec3f(0, 0, 0);
    action->getXfBoundingBox() = outer;
    state->pop();
    const bool plainMeasure = action->getCurPathCode() != SoAction::IN_PATH && !action->isInCameraSpace() &&
                              !action->isResetPath();
    if (plainMeasure && !SceneDocumentParts::HoldsScreenSizedText(*this)) {
        m_PickBox = inner.project();
        m_bPickBoxValid = true;
    }
    if (inner.isEmpty())
        return;
    action->extendBy(inner.project());
    if (centerSet) {
        action->resetCenter();
        action->setCenter(center, TRUE);
    }
}

// A matrix is asked for along a path: only the nodes on it count.
void LeanSeparator::getMatrix(SoGetMatrixAction* action)
{
    int indexCount = 0;
    const int* indices = nullptr;
    if (action->getPathCode(indexCount, indices) == SoAction::IN_PATH)
        children->traverseInPath(action, indexCount, indices);
}

void LeanSeparator::handleEvent(SoHandleEventAction* action)
{
    LeanSeparator::doAction(action);
}

void LeanSeparator::pick(SoPickAction* action)
{
    if (!MissedBy(action))
        LeanSeparator::doAction(action);
}

bool LeanSeparator::MissedBy(SoPickAction* action) const
{
    if (!m_bPickBoxValid || !action->isOfType(SoRayPickAction::getClassTypeId()))
        return false;
    auto* ray = static_cast<SoRayPickAction*>(action);
    if (!ray->hasWorldSpaceRay() || ray->getCurPathCode() == SoAction::IN_PATH)
        return false;
    if (m_PickBox.isEmpty())
        return true;
    ray->setObjectSpace();
    return !ray->intersect(m_PickBox, TRUE);
}

void LeanSeparator::notify(SoNotList* list)
{
    m_bPickBoxValid = false;
    SoGroup::notify(list);
}

void LeanSeparator::search(SoSearchAction* action)
{
    SoNode::search(action);
    if (!action->isFound())
        LeanSeparator::doAction(action);
}

void LeanSeparator::getPrimitiveCount(SoGetPrimitiveCountAction* action)
{
    LeanSeparator::doAction(action);
}

void LeanSeparator::audioRender(SoAudioRenderAction* action)
{
    LeanSeparator::doAction(action);
}

SbBool LeanSeparator::affectsState() const
{
    return FALSE;
}

} // namespace kelvane
