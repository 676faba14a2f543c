#pragma once
// The paint-surface preview: thin slabs over the workpiece's bounding box, one every 0.2 scene units along the
// box's main axis, showing how its surface would be cut into paint strokes.

#include "Applications/Kelvane/scene/CSurfaceProfile_Plane.h"

class SbBox3f;
class SbVec3f;
class SoNode;
class SoSeparator;

namespace kelvane {

class CWizardPaintSurface {
public:
    virtual ~CWizardPaintSurface() = default;

    // The separator's content replaced by the preview, then "Ready" shown; 1, or 0 when a node is missing.
    int BuildPreview(SoNode* workpiece, SoSeparator* separator);
    // The unit vector of the largest component, compared as signed values; x on a tie.
    static SbVec3f GetMainAxis(const SbVec3f& vector);
    // Empty for no node.
    static SbBox3f GetBoundingBox(SoNode* node);

private:
    CSurfaceProfile_Plane m_profile;
};

} // namespace kelvane
