#include "Applications/Kelvane/scene/CWizardPaintSurface.h"

#include "Platform/Ui/PromptService.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/SbVec3f.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <cmath>

namespace kelvane {

namespace {

// One slab every this many scene units, the first this far inside the box's end.
constexpr double kSlabStep = 0.2;
constexpr double kEndMargin = 0.1;
// A slab as thin as this where the box has no extent.
constexpr float kThinnest = 0.005f;

float orThin(float size)
{
    return size == 0.0f ? kThinnest : size;
}

} // namespace

SbVec3f CWizardPaintSurface::GetMainAxis(const SbVec3f& vector)
{
    const float x = vector[0];
    const float y = vector[1];
    const float z = vector[2];
    if (x > y && x > z)
        return SbVec3f(1, 0, 0);
    if (y > x && y > z)
        return SbVec3f(0, 1, 0);
    if (z > x && z > y)
        return SbVec3f(0, 0, 1);
    return SbVec3f(1, 0, 0);
}

SbBox3f CWizardPaintSurface::GetBoundingBox(SoNode* node)
{
    if (node == nullptr)
        return SbBox3f();
    SoGetBoundingBoxAction action{SbViewportRegion()};
    action.apply(node);
    return action.getBoundingBox();
}

int CWizardPaintSurface::BuildPreview(SoNode* workpiece, SoSeparator* separator)
{
    if (workpiece == nullptr || separator == nullptr)
        return 0;
    const SbBox3f box = GetBoundingBox(workpiece);
    const SbVec3f size = box.isEmpty() ? SbVec3f(0, 0, 0) : box.getMax() - box.getMin();
    const SbVec3f axis = GetMainAxis(size);
    const double extent = size.dot(axis);
    const SbVec3f across = size.cross(axis);
    const SbVec3f slabSize = -(across.cross(axis));
    separator->removeAllChildren();
    auto* material = new SoMaterial;
    material->transparency = 0.75f;
    material->diffuseColor.setValue(0.5f, 0.5f, 0.0f);
    material->ambientColor.setValue(0.5f, 0.5f, 0.0f);
    separator->addChild(material);
    // Rounded down, so that a box shorter than the margin gets no slab at all.
    const int steps = static_cast<int>(std::floor((extent - kEndMargin) / kSlabStep));
    const float top = static_cast<float>(steps * kSlabStep);
    auto* offset = new SoTranslation;
    offset->translation.setValue(across);
    separator->addChild(offset);
    if (top >= 0.0f) {
        // The same slab and step again and again: each slab stands one step further along the main axis.
        auto* slab = new SoCube;
        slab->width = orThin(slabSize[0]);
        slab->height = orThin(slabSize[1]);
        slab->depth = orThin(slabSize[2]);
        auto* step = new SoTranslation;
        step->translation.setValue(axis * static_cast<float>(kSlabStep));
        double distance = 0.0;
        do {
            separator->addChild(slab);
            separator->addChild(step);
            distance += kSlabStep;
        } while (distance <= top);
    }
    platform::PromptService::current().messageBox("Ready", "Info", MB_OK | MB_ICONINFORMATION);
    return 1;
}

} // namespace kelvane
