#pragma once
// A workpiece's placement as a workspace file holds it: translation x, y, z and the rotation's quaternion,
// seven numbers of six significant digits.

#include "Shared/Math/CTransformationMatrix.h"

#include <optional>
#include <string>

namespace kelvane {

class WorkspaceTransformText {
public:
    static std::string Write(const kvmath::CTransformationMatrix& transform);
    // Nullopt unless the text holds seven numbers. A quaternion far from unit length is read as the rotation it
    // points to.
    static std::optional<kvmath::CTransformationMatrix> Read(const std::string& text);
};

} // namespace kelvane
