#include "Applications/Kelvane/scene/BrushMaterial.h"

#include "Applications/Kelvane/scene/SceneMarkers.h"

#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoLabel.h>
#include <Inventor/nodes/SoMaterial.h>

#include <string>

namespace kelvane {

namespace {

constexpr float kThinLine = 1;
constexpr float kBrushLine = 3;

float Channel(DWORD color, int shift)
{
    return static_cast<float>((color >> shift) & 0xFF) / 255.0f;
}

} // namespace

void BrushMaterial::AddBrushMaterial(SoGroup* group, int brush, bool withLabel, const ColorTable& colors)
{
    if (withLabel) {
        auto* label = new SoLabel;
        label->label.setValue(std::to_string(brush).c_str());
        group->addChild(label);
    }
    auto* style = new SoDrawStyle;
    style->style.setValue(SoDrawStyle::LINES);
    SoMaterial* material = nullptr;
    if (brush == 0) {
        material = SceneMarkers::NewMaterial(100 / 255.0f, 100 / 255.0f, 150 / 255.0f);
        style->lineWidth.setValue(kThinLine);
    } else if (brush < 0) {
        material = SceneMarkers::NewMaterial(150 / 255.0f, 150 / 255.0f, 200 / 255.0f);
        style->lineWidth.setValue(kThinLine);
    } else {
        const DWORD color = colors[static_cast<std::size_t>((brush - 1) % kColorCount)];
        material = SceneMarkers::NewMaterial(Channel(color, 0), Channel(color, 8), Channel(color, 16));
        style->lineWidth.setValue(kBrushLine);
    }
    group->addChild(material);
    group->addChild(style);
}

} // namespace kelvane
