#include "Applications/Kelvane/scene/CLomarGraphicView.h"

namespace kelvane {

bool CLomarGraphicView::CreatePointAtPick(const SbVec2s&)
{
    return false;
}

} // namespace kelvane
