#include "Applications/Kelvane/scene/SliceStopPoint.h"

#include "Applications/Kelvane/scene/ResumableSeparator.h"

#include <Inventor/SoFullPath.h>

namespace kelvane {

void SliceStopPoint::Set(const SoFullPath& path)
{
    m_indices.clear();
    for (int depth = 1; depth < path.getLength(); ++depth)
        m_indices.push_back(path.getIndex(depth));
    m_bSet = true;
}

void SliceStopPoint::Clear()
{
    m_indices.clear();
    m_bSet = false;
}

int SliceStopPoint::CommonDepth(const SoFullPath& full) const
{
    const int length = full.getLength();
    const int stopLength = static_cast<int>(m_indices.size()) + 1;
    int depth = 1;
    while (depth < length && depth < stopLength && full.getIndex(depth) == m_indices[depth - 1])
        ++depth;
    return depth;
}

bool SliceStopPoint::LiesBefore(const SoFullPath& full) const
{
    const int depth = CommonDepth(full);
    return depth < full.getLength() && depth <= static_cast<int>(m_indices.size()) &&
           full.getIndex(depth) < m_indices[depth - 1];
}

SliceStopPoint::Step SliceStopPoint::StepAt(const SoFullPath& full) const
{
    const int length = full.getLength();
    const int stopLength = static_cast<int>(m_indices.size()) + 1;
    const int depth = CommonDepth(full);
    if (depth == length)
        return length == stopLength ? Step::reached : Step::draw;
    // Below the stop's node, or after it among the children of a group both lie in: not met on the way.
    if (depth == stopLength || full.getIndex(depth) > m_indices[depth - 1])
        return Step::reached;
    // Before the stop. When the paths part above the node's own group, that whole group was drawn before.
    const SoNode* group = full.getNode(length - 2);
    const bool groupDrawnBefore = depth < length - 1;
    if (groupDrawnBefore && !group->affectsState())
        return Step::skip;
    if (!groupDrawnBefore && !full.getTail()->affectsState() && GoesOnAfterAChildLeftOut(*group))
        return Step::skip;
    return Step::draw;
}

// Coin's groups end their loop at a child the render leaves out, as its separators do: what followed it in the
// group was never drawn.
bool SliceStopPoint::GoesOnAfterAChildLeftOut(const SoNode& group)
{
    return group.isOfType(ResumableSeparator::getClassTypeId());
}

} // namespace kelvane
