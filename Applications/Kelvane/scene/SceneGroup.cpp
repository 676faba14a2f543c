#include "Applications/Kelvane/scene/SceneGroup.h"

namespace kelvane {

SO_NODE_SOURCE(SceneGroup)

void SceneGroup::initClass()
{
    if (getClassTypeId() != SoType::badType())
        return;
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

void SceneGroup::copyContents(const SoFieldContainer* from, SbBool copyConnections)
{
    LeanSeparator::copyContents(from, copyConnections);
    m_Part = static_cast<const SceneGroup*>(from)->m_Part;
}

} // namespace kelvane
