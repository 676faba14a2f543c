#include "Applications/Kelvane/scene/HoverPickAction.h"

namespace kelvane {

SO_ACTION_SOURCE(HoverPickAction)

void HoverPickAction::initClass()
{
    if (getClassTypeId() == SoType::badType())
        SO_ACTION_INIT_CLASS(HoverPickAction, SoRayPickAction);
}

HoverPickAction::HoverPickAction(const SbViewportRegion& region) : SoRayPickAction(region)
{
    initClass();
    SO_ACTION_CONSTRUCTOR(HoverPickAction);
}

HoverPickAction::~HoverPickAction() = default;

void HoverPickAction::beginTraversal(SoNode* node)
{
    m_bMetAPathLine = false;
    SoRayPickAction::beginTraversal(node);
}

} // namespace kelvane
