#pragma once
// A plane surface profile of the paint-surface preview: the frames of its strokes (none yet) and its own frame.

#include "Shared/Math/CTransformationMatrix.h"

#include <vector>

namespace kelvane {

class CSurfaceProfile_Plane {
public:
    virtual ~CSurfaceProfile_Plane() = default;
    virtual const kvmath::CTransformationMatrix& GetFrame() const { return m_frame; }

private:
    std::vector<kvmath::CTransformationMatrix> m_strokeFrames;
    kvmath::CTransformationMatrix m_frame;
};

} // namespace kelvane
