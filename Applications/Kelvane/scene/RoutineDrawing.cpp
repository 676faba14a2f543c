#include "Applications/Kelvane/scene/RoutineDrawing.h"

#include "Applications/Kelvane/scene/SceneGroup.h"
#include "Applications/Kelvane/scene/SceneLabel.h"
#include "Applications/Kelvane/scene/SceneMarkerSet.h"

#include <Inventor/SbColor.h>
#include <Inventor/SoPath.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/details/SoLineDetail.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoImage.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoShape.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/system/gl.h>

#include <algorithm>
#include <tuple>

namespace kelvane {

namespace {

constexpr unsigned short kSolidLine = 0xFFFF;

struct Material {
    SbColor diffuse;
    float transparency;
};

Material MaterialOf(SoCallbackAction* action, int index)
{
    SbColor ambient;
    SbColor diffuse;
    SbColor specular;
    SbColor emission;
    float shininess = 0;
    float transparency = 0;
    action->getMaterial(ambient, diffuse, specular, emission, shininess, transparency, index);
    return {diffuse, transparency};
}

} // namespace

// The group's nodes met by a callback action, one unit (a leading child, or the tail) after the other: what a
// unit adds is taken back when one of its shapes turns out not to be kept.
struct RoutineDrawing::Collection {
    explicit Collection(RoutineDrawing& into) : drawing(into) {}

    RoutineDrawing& drawing;
    std::vector<Strip> strips;
    int unit = -1;
    bool unitThroughNodes = false;
    std::size_t unitPoints = 0;
    std::size_t unitStrips = 0;
    std::size_t unitGlyphs = 0;
    // A line set met again (one node serves many segments) starts new strips: a segment continues the strip
    // before it only within the same visit of its shape and the same line, where that strip ended.
    std::uint64_t shapeVisit = 0;
    std::uint64_t lastVisit = 0;
    int lastLine = -1;
    bool shapeInPath = false;
    std::uint64_t colourVisit = 0;
    int colourIndex = -1;
    ScreenGlyphs::Colour colour{};

    int UnitOf(SoCallbackAction* action) const
    {
        const SoPath* path = action->getCurPath();
        const int child = path->getLength() > 1 ? path->getIndex(1) : 0;
        return std::min(child, drawing.m_firstTail);
    }

    // False while the unit is drawn through its nodes.
    bool Enter(SoCallbackAction* action)
    {
        const int met = UnitOf(action);
        if (met != unit) {
            EndUnit();
            unit = met;
            unitThroughNodes = false;
            unitPoints = drawing.m_points.size();
            unitStrips = strips.size();
            unitGlyphs = drawing.m_glyphs.ItemCount();
            if (ChildShapes* shapes = UnitShapes()) {
                shapes->pointBegin = std::uint32_t(unitPoints);
                shapes->anchorBegin = std::uint32_t(unitGlyphs);
            }
        }
        return !unitThroughNodes;
    }

    ChildShapes* UnitShapes()
    {
        if (unit == drawing.m_firstTail)
            return &drawing.m_tailShapes;
        return unit >= 0 && unit < drawing.m_firstTail ? &drawing.m_childShapes[std::size_t(unit)] : nullptr;
    }

    void EndUnit()
    {
        if (ChildShapes* shapes = UnitShapes()) {
            shapes->pointEnd = std::uint32_t(drawing.m_points.size());
            shapes->anchorEnd = std::uint32_t(drawing.m_glyphs.ItemCount());
        }
    }

    // What the unit kept so far goes into its box, where a pick still finds it.
    void LeaveToNodes()
    {
        if (ChildShapes* shapes = UnitShapes()) {
            for (std::size_t point = unitPoints; point < drawing.m_points.size(); ++point)
                shapes->box.extendBy(drawing.m_points[point]);
            for (std::size_t anchor = unitGlyphs; anchor < drawing.m_glyphs.ItemCount(); ++anchor)
                shapes->box.extendBy(drawing.m_glyphs.Anchor(std::uint32_t(anchor)));
        }
        unitThroughNodes = true;
        drawing.m_points.resize(unitPoints);
        drawing.m_colours.resize(unitPoints);
        strips.resize(unitStrips);
        drawing.m_glyphs.TruncateTo(unitGlyphs);
        drawing.m_nodeUnits.push_back(unit);
    }

    static bool IsInPath(const SoPath& path)
    {
        for (int index = 1; index < path.getLength(); ++index)
            if (SceneGroup::IsPart(path.getNode(index), SceneGroup::Part::kPath))
                return true;
        return false;
    }

    static SoCallbackAction::Response ShapeMet(void* closure, SoCallbackAction* action, const SoNode* node)
    {
        auto& collection = *static_cast<Collection*>(closure);
        const auto& shape = static_cast<const SoShape&>(*node);
        collection.shapeInPath = IsInPath(*action->getCurPath());
        if (!collection.Enter(action)) {
            collection.AddToBox(action, shape);
            return SoCallbackAction::PRUNE;
        }
        ++collection.shapeVisit;
        SoState* state = action->getState();
        if (node->isOfType(SceneLabel::getClassTypeId())) {
            const auto& label = static_cast<const SceneLabel&>(shape);
            collection.Reach(label.ReachPixels(state));
            label.AddTo(collection.drawing.m_glyphs, state, action->getModelMatrix());
            return SoCallbackAction::PRUNE;
        }
        if (node->isOfType(SceneMarkerSet::getClassTypeId())) {
            static_cast<const SceneMarkerSet&>(shape).AddTo(collection.drawing.m_glyphs, state,
                                                            action->getModelMatrix());
            return SoCallbackAction::PRUNE;
        }
        const bool lines =
            node->isOfType(SoLineSet::getClassTypeId()) || node->isOfType(SoIndexedLineSet::getClassTypeId());
        if (lines && action->getDrawStyle() == SoDrawStyle::INVISIBLE) {
            // Not drawn, but picked.
            collection.AddToBox(action, shape);
            return SoCallbackAction::PRUNE;
        }
        if (!lines || action->getDrawStyle() == SoDrawStyle::POINTS || MaterialOf(action, 0).transparency > 0.0f) {
            collection.LeaveToNodes();
            collection.AddToBox(action, shape);
            return SoCallbackAction::PRUNE;
        }
        return SoCallbackAction::CONTINUE;
    }

    // A shape a pick meets through its node: its box in the group's space. A name's box is its point, its letters'
    // reach kept beside it; a text or an image of another kind takes a size on the screen this does not know.
    void AddToBox(SoCallbackAction* action, const SoShape& shape)
    {
        ChildShapes* shapes = UnitShapes();
        if (shapes == nullptr)
            return;
        if (shape.isOfType(SceneLabel::getClassTypeId())) {
            Reach(static_cast<const SceneLabel&>(shape).ReachPixels(action->getState()));
        } else if (shape.isOfType(SoText2::getClassTypeId()) || shape.isOfType(SoImage::getClassTypeId())) {
            shapes->anywhere = true;
            return;
        }
        SbBox3f box;
        SbVec3f center;
        const_cast<SoShape&>(shape).computeBBox(action, box, center);
        if (box.isEmpty())
            return;
        box.transform(action->getModelMatrix());
        shapes->box.extendBy(box);
        if (!shapeInPath)
            shapes->besidePath.extendBy(box);
    }

    void Reach(float pixels)
    {
        if (ChildShapes* shapes = UnitShapes())
            shapes->reachPixels = std::max(shapes->reachPixels, pixels);
    }

    static void SegmentMet(void* closure, SoCallbackAction* action, const SoPrimitiveVertex* from,
                           const SoPrimitiveVertex* to)
    {
        auto& collection = *static_cast<Collection*>(closure);
        if (collection.Enter(action))
            collection.AddSegment(action, *from, *to);
    }

    void AddSegment(SoCallbackAction* action, const SoPrimitiveVertex& from, const SoPrimitiveVertex& to)
    {
        const SbMatrix& toGroup = action->getModelMatrix();
        SbVec3f start;
        SbVec3f end;
        toGroup.multVecMatrix(from.getPoint(), start);
        toGroup.multVecMatrix(to.getPoint(), end);
        const SoDetail* detail = from.getDetail();
        const int line = detail != nullptr && detail->isOfType(SoLineDetail::getClassTypeId())
                             ? int(static_cast<const SoLineDetail*>(detail)->getLineIndex())
                             : -1;
        const bool continues = shapeVisit == lastVisit && line == lastLine && !strips.empty() &&
                               strips.back().unit == unit && drawing.m_points.back() == start;
        if (!continues) {
            // Coin draws a width of 0, the default, as 1.
            const float width = action->getLineWidth() > 0.0f ? action->getLineWidth() : 1.0f;
            strips.push_back({unit, std::int32_t(drawing.m_points.size()), 1, action->getLinePattern(), width});
            AddPoint(action, from, start);
        }
        AddPoint(action, to, end);
        ++strips.back().count;
        lastVisit = shapeVisit;
        lastLine = line;
    }

    // Coin draws a line set without normals in its base colour, the diffuse colour, sent as packed bytes. A
    // shape's points mostly share one material: it is read once a visit and material index.
    void AddPoint(SoCallbackAction* action, const SoPrimitiveVertex& vertex, const SbVec3f& point)
    {
        if (colourVisit != shapeVisit || colourIndex != vertex.getMaterialIndex()) {
            colourVisit = shapeVisit;
            colourIndex = vertex.getMaterialIndex();
            const std::uint32_t packed = MaterialOf(action, colourIndex).diffuse.getPackedValue(0.0f);
            colour = {std::uint8_t(packed >> 24), std::uint8_t(packed >> 16), std::uint8_t(packed >> 8), 255};
        }
        drawing.m_points.push_back(point);
        drawing.m_colours.push_back(colour);
        ChildShapes* shapes = UnitShapes();
        if (shapes != nullptr && !shapeInPath)
            shapes->besidePath.extendBy(point);
    }
};

RoutineDrawing::RoutineDrawing(SoGroup& group, int firstTail) : m_firstTail(firstTail)
{
    Collect(group);
}

void RoutineDrawing::Collect(SoGroup& group)
{
    Collection collection(*this);
    m_childShapes.assign(std::size_t(m_firstTail), ChildShapes{});
    SoCallbackAction action;
    action.addPreCallback(SoShape::getClassTypeId(), Collection::ShapeMet, &collection);
    action.addLineSegmentCallback(SoShape::getClassTypeId(), Collection::SegmentMet, &collection);
    action.apply(&group);
    collection.EndUnit();
    Keep(collection);
}

// The strips in runs of one width and pattern, each drawn with one call: a change of either between two draws cost
// the software renderer more than the draws. Wider lines come first, and of one width the solid ones; each style's
// strips keep the order the group's nodes draw them in. Only where lines of two styles cover a pixel at the very
// same depth may that order show: the thinner covers the wider, as a movement's direction arrow and its target's
// frame, drawn after its stroke by its nodes, lie over the stroke.
void RoutineDrawing::Keep(Collection& collection)
{
    std::stable_sort(collection.strips.begin(), collection.strips.end(), [](const Strip& left, const Strip& right) {
        return std::tuple(-left.width, left.pattern != kSolidLine, left.pattern) <
               std::tuple(-right.width, right.pattern != kSolidLine, right.pattern);
    });
    for (const Strip& strip : collection.strips)
        AddToStyles(strip);
    for (ChildShapes& shapes : m_childShapes)
        Bound(shapes);
    Bound(m_tailShapes);
    m_glyphItems = m_glyphs.ItemCount();
    m_points.shrink_to_fit();
    m_colours.shrink_to_fit();
    m_segmentEnds.shrink_to_fit();
}

void RoutineDrawing::Bound(ChildShapes& shapes) const
{
    shapes.bounds = shapes.box;
    for (std::uint32_t point = shapes.pointBegin; point < shapes.pointEnd; ++point)
        shapes.bounds.extendBy(m_points[point]);
    for (std::uint32_t anchor = shapes.anchorBegin; anchor < shapes.anchorEnd; ++anchor)
        shapes.bounds.extendBy(m_glyphs.Anchor(anchor));
}

// A solid strip as separate segments, which one draw takes in any number; a patterned one stays a strip, along
// which its pattern runs on.
void RoutineDrawing::AddToStyles(const Strip& strip)
{
    const bool solid = strip.pattern == kSolidLine;
    const bool sameStyle =
        !m_styles.empty() && m_styles.back().pattern == strip.pattern && m_styles.back().width == strip.width;
    if (!sameStyle)
        m_styles.push_back(
            {strip.pattern, strip.width, std::int32_t(solid ? m_segmentEnds.size() : m_firsts.size()), 0});
    Style& style = m_styles.back();
    if (solid) {
        for (std::int32_t point = strip.first; point + 1 < strip.first + strip.count; ++point) {
            m_segmentEnds.push_back(std::uint32_t(point));
            m_segmentEnds.push_back(std::uint32_t(point + 1));
        }
        style.count = std::int32_t(m_segmentEnds.size()) - style.first;
    } else {
        m_firsts.push_back(strip.first);
        m_counts.push_back(strip.count);
        ++style.count;
    }
}

std::size_t RoutineDrawing::SegmentCount() const
{
    std::size_t segments = m_segmentEnds.size() / 2;
    for (const std::int32_t count : m_counts)
        segments += std::size_t(count - 1);
    return segments;
}

void RoutineDrawing::Draw(SoGLRenderAction* action, SoGroup& group) const
{
    DrawLines(action);
    m_glyphs.Draw(action);
    if (!m_nodeUnits.empty()) {
        ScreenGlyphs::DrawGathered(action);
        DrawThroughNodes(action, group);
    }
}

// Every GL state this changes is pushed and popped: Coin keeps its own record of the state it has set. Lighting
// is only switched off, which the enables hold: a pop of the whole lighting state sets every light again.
void RoutineDrawing::DrawLines(SoGLRenderAction* action) const
{
    if (m_styles.empty())
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(SbVec3f), m_points.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(ScreenGlyphs::Colour), m_colours.data());
    for (const Style& style : m_styles) {
        glLineWidth(style.width);
        if (style.pattern == kSolidLine) {
            glDisable(GL_LINE_STIPPLE);
            glDrawElements(GL_LINES, style.count, GL_UNSIGNED_INT, &m_segmentEnds[std::size_t(style.first)]);
        } else {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, style.pattern);
            glMultiDrawArrays(GL_LINE_STRIP, &m_firsts[std::size_t(style.first)], &m_counts[std::size_t(style.first)],
                              style.count);
        }
    }
    glPopClientAttrib();
    glPopAttrib();
}

void RoutineDrawing::DrawThroughNodes(SoGLRenderAction* action, SoGroup& group) const
{
    SoChildList& children = *group.getChildren();
    for (const int unit : m_nodeUnits) {
        const int last = unit < m_firstTail ? unit : group.getNumChildren() - 1;
        if (unit < group.getNumChildren())
            children.traverse(action, unit, last);
    }
}

} // namespace kelvane
