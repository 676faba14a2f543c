/*
 * Gives a separator a part tag and lets a hover's pick treat paths and targets differently from
 * the rest. Other pick actions, and hovers over the remaining parts, take the base class's pick
 * unchanged. The tag is a plain member and not a Coin field, so copying needs its own step.
 */
#include "Applications/Kelvane/scene/SceneGroup.h"

#include "Applications/Kelvane/scene/HoverPickAction.h"

#include <Inventor/SoPickedPoint.h>
#include <Inventor/elements/SoModelMatrixElement.h>
#include <Inventor/lists/SoPickedPointList.h>

namespace kelvane {

SO_NODE_SOURCE(SceneGroup)

void SceneGroup::initClass()
{
    // New calls this for each group, so a class already registered is left alone.
    if (getClassTypeId() != SoType::badType())
        return;
    // The parent type has to exist before this class can be registered under it.
    LeanSeparator::initClass();
    SO_NODE_INIT_CLASS(SceneGroup, LeanSeparator, "LeanSeparator");
}

SceneGroup::SceneGroup()
{
    SO_NODE_CONSTRUCTOR(SceneGroup);
    // Written as "Separator" without a field description, so saved and exported scenes read anywhere.
    isBuiltIn = TRUE;
}

SceneGroup* SceneGroup::New(Part part)
{
    initClass();
    auto* group = new SceneGroup;
    group->m_Part = part;
    return group;
}

bool SceneGroup::IsPart(const SoNode* node, Part part)
{
    // Until the class is registered there can be no such group, and the type test would have no
    // valid type to compare with. The cast is reached only after that test has passed.
    return node != nullptr && getClassTypeId() != SoType::badType() && node->isOfType(getClassTypeId()) &&
           static_cast<const SceneGroup*>(node)->m_Part == part;
}

SoGroup* SceneGroup::FindPart(const SoGroup* group, Part part)
{
    for (int index = 0; group != nullptr && index < group->getNumChildren(); ++index)
        if (IsPart(group->getChild(index), part))
            return static_cast<SoGroup*>(group->getChild(index));
    return nullptr;
}

void SceneGroup::pick(SoPickAction* action)
{
    if (!action->isOfType(HoverPickAction::getClassTypeId())) {
        LeanSeparator::pick(action);
        return;
    }
    auto& hover = static_cast<HoverPickAction&>(*action);
    if (m_Part == Part::kPath)
        hover.PickUnlessAnUnreadShapeWasMet([this, &hover] { LeanSeparator::pick(&hover); });
    else if (m_Part == Part::kTarget)
        PickFirstTargetInItsPlace(hover);
    else
        LeanSeparator::pick(action);
}

// Where the group's box was not measured (it holds a name, whose letters take a size on the screen) it is looked
// into.
void SceneGroup::PickFirstTargetInItsPlace(HoverPickAction& hover)
{
    if (const SbBox3f* measured = MeasuredBox()) {
        SbBox3f placed = *measured;
        // The measured box is in the group's own space. The current model matrix takes a copy of
        // it to world space, where targets under different transforms can be compared, and the
        // kept box stays as it was.
        placed.transform(SoModelMatrixElement::get(hover.getState()));
        if (!hover.IsFirstTargetIn(placed))
            return;
    }
    LeanSeparator::pick(&hover);
}

void SceneGroup::copyContents(const SoFieldContainer* from, SbBool copyConnections)
{
    LeanSeparator::copyContents(from, copyConnections);
    // Without this a copy would keep the default, kPath, and a copied target would be picked as a
    // path.
    m_Part = static_cast<const SceneGroup*>(from)->m_Part;
}

} // namespace kelvane
