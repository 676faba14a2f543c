#pragma once
// The top machine with four bells, as the scene creates it; its rule is the top machine's.

#include "Applications/Kelvane/scene/CMachine_Top.h"

namespace kelvane {

class CMachine_Top_4_Bell : public CMachine_Top {};

} // namespace kelvane
