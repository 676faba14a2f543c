#pragma once
// One applicator of the robot: its name and its transform relative to the target frame (millimetres).

#include "Shared/Math/CTransformationMatrix.h"

#include <string>

namespace kelvane {

class CApplicator {
public:
    std::string m_strName;
    kvmath::CTransformationMatrix m_Transform;
};

} // namespace kelvane
