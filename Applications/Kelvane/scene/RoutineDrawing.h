#pragma once
// What a routine's group draws, kept between frames: its lines as vertex arrays (each line set's strips with their
// colours, grouped by width and pattern, within a group in the order the group meets them), its names and markers
// as a list of screen glyphs, and the children whose drawing it cannot keep (anything that fills faces, a
// transparent or hidden line), which are drawn through their nodes as before. Made once from the group's nodes,
// which stay what picks, drags, edits and exports work on; a change below the group makes it again.

#include "Applications/Kelvane/scene/ScreenGlyphs.h"

#include <Inventor/SbBox3f.h>
#include <Inventor/SbVec3f.h>

#include <array>
#include <cstdint>
#include <vector>

class SoCallbackAction;
class SoGLRenderAction;
class SoGroup;
class SoNode;
class SoPrimitiveVertex;

namespace kelvane {

class RoutineDrawing {
public:
    // What a pick may meet of a leading child (or of the tail): its kept lines' points, its strips one after the other,
    // and its names' and markers' anchors, each from a begin to an end in the drawing's lists; the box of what it draws
    // through its nodes and of its hidden lines, which are picked though not drawn; how far its names' letters reach
    // from their anchors on the screen (the box's too). A child holding a shape of another kind whose size is on the
    // screen (a text or an image not the scene's own) may be met anywhere.
    struct ChildShapes {
        std::uint32_t pointBegin = 0;
        std::uint32_t pointEnd = 0;
        std::uint32_t anchorBegin = 0;
        std::uint32_t anchorEnd = 0;
        SbBox3f box;
        // All of it: the box of its points, its anchors and its box, which a pick passes first.
        SbBox3f bounds;
        // The box of its lines and shapes outside its movement's path, which a hover that reads nothing more of
        // the path lines looks for beside the anchors.
        SbBox3f besidePath;
        float reachPixels = 0;
        bool anywhere = false;
    };

    // The drawing of the group's children; those before firstTail are separators, each drawn on its own, those
    // from it on change the state for each other and are kept or left as one.
    RoutineDrawing(SoGroup& group, int firstTail);

    // In the GL state the group's own traversal would draw its children in.
    void Draw(SoGLRenderAction* action, SoGroup& group) const;

    std::size_t SegmentCount() const;
    std::size_t GlyphItemCount() const { return m_glyphItems; }
    const std::vector<int>& DrawnThroughNodes() const { return m_nodeUnits; }
    // Of each child before firstTail, in the group's space.
    const std::vector<ChildShapes>& LeadingChildShapes() const { return m_childShapes; }
    // Of the children from firstTail on, together.
    const ChildShapes& TailShapes() const { return m_tailShapes; }
    const SbVec3f& Point(std::uint32_t index) const { return m_points[index]; }
    const SbVec3f& Anchor(std::uint32_t index) const { return m_glyphs.Anchor(index); }

private:
    struct Strip {
        int unit;
        std::int32_t first;
        std::int32_t count;
        unsigned short pattern;
        float width;
    };
    // A solid style's segments are pairs of m_segmentEnds, a patterned style's strips entries of m_firsts and
    // m_counts.
    struct Style {
        unsigned short pattern;
        float width;
        std::int32_t first;
        std::int32_t count;
    };
    struct Collection;

    void Collect(SoGroup& group);
    void Keep(Collection& collection);
    void Bound(ChildShapes& shapes) const;
    void AddToStyles(const Strip& strip);
    void DrawLines(SoGLRenderAction* action) const;
    void DrawThroughNodes(SoGLRenderAction* action, SoGroup& group) const;

    int m_firstTail;
    std::vector<SbVec3f> m_points;
    std::vector<ScreenGlyphs::Colour> m_colours;
    std::vector<std::uint32_t> m_segmentEnds;
    std::vector<std::int32_t> m_firsts;
    std::vector<std::int32_t> m_counts;
    std::vector<Style> m_styles;
    ScreenGlyphs m_glyphs;
    std::size_t m_glyphItems = 0;
    // Units drawn through their nodes, ascending: a leading child's index, or firstTail for the tail.
    std::vector<int> m_nodeUnits;
    std::vector<ChildShapes> m_childShapes;
    ChildShapes m_tailShapes;
};

} // namespace kelvane
