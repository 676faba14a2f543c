/*
 * Appends to an Inventor group the nodes that set the look of what follows them: optionally a
 * label with the brush number, then a material, then a line style. The nodes come from
 * SharedSceneNodes under a kind and three floats, so the key has to carry each value its builder
 * lambda uses.
 */
#include "Applications/Kelvane/scene/BrushMaterial.h"

#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Applications/Kelvane/scene/SharedSceneNodes.h"

#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoLabel.h>
#include <Inventor/nodes/SoMaterial.h>

#include <Inventor/SbColor.h>

#include <bit>
#include <string>

namespace kelvane {

namespace {

constexpr float kThinLine = 1;
constexpr float kBrushLine = 3;

// Takes one byte out of the colour and scales it to 0..1, so 0xFF gives 1.0.
float Channel(DWORD color, int shift)
{
    return static_cast<float>((color >> shift) & 0xFF) / 255.0f;
}

} // namespace

void BrushMaterial::AddBrushMaterial(SoGroup* group, int brush, bool withLabel, const ColorTable& colors,
                                     SharedSceneNodes& shared)
{
    // The key takes the bits of the brush number, since a numeric conversion to float would round
    // 16777217 to 16777216.
    if (withLabel)
        group->addChild(shared.Get(SharedSceneNodes::Kind::kBrushLabel, {std::bit_cast<float>(brush), 0, 0}, [brush] {
            auto* label = new SoLabel;
            label->label.setValue(std::to_string(brush).c_str());
            return label;
        }));
    // The look of brush 0. A negative brush gets a lighter colour and keeps the thin line.
    SbColor colour(100 / 255.0f, 100 / 255.0f, 150 / 255.0f);
    float lineWidth = kThinLine;
    if (brush < 0) {
        colour.setValue(150 / 255.0f, 150 / 255.0f, 200 / 255.0f);
    } else if (brush > 0) {
        // Brush numbers wrap round the table: brush 10 reads index 9 and brush 11 index 0 again.
        // An entry 0x000080FF gives red 255, green 128, blue 0.
        const DWORD color = colors[static_cast<std::size_t>((brush - 1) % kColorCount)];
        colour.setValue(Channel(color, 0), Channel(color, 8), Channel(color, 16));
        lineWidth = kBrushLine;
    }
    group->addChild(shared.Get(SharedSceneNodes::Kind::kMaterial, {colour[0], colour[1], colour[2]}, [colour] {
        return SceneMarkers::NewMaterial(colour[0], colour[1], colour[2]);
    }));
    group->addChild(shared.Get(SharedSceneNodes::Kind::kLineStyle, {lineWidth, 0, 0}, [lineWidth] {
        auto* style = new SoDrawStyle;
        style->style.setValue(SoDrawStyle::LINES);
        style->lineWidth.setValue(lineWidth);
        return style;
    }));
}

} // namespace kelvane
