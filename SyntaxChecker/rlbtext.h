#pragma once

#include <cstdint>

// Text numbers of the routine library's names in resource 3 of "rlb.eng" that more than one part of the library
// names: the language's types (the installer finds types by their names in the descriptor's resource), the
// library's record types that parameters take, and names shared by components and parameters.

namespace vq7 {

enum RlbText : int16_t {
    RLB_TXT_NUM = 1,
    RLB_TXT_BOOL = 2,
    RLB_TXT_STRING = 3,
    RLB_TXT_SWITCH = 4,
    RLB_TXT_POS = 8,
    RLB_TXT_ORIENT = 13,
    RLB_TXT_POSE = 16,
    RLB_TXT_ANYTYPE = 25,
    RLB_TXT_TOOL = 60,
    RLB_TXT_WELD = 63,
    RLB_TXT_SPEED = 411,
};

} // namespace vq7
