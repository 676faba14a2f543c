#pragma once
// Where a drawing in slices stopped: the child indices from the scene's root down to the node that the slice did not
// draw. The next slice traverses the same scene with the same view and so meets the same nodes in the same order;
// on its way back to the stop it skips what the slices before drew, as far as the render traversal lets it: Coin's
// separator ends its traversal at the first child left out, so that below one the rest of a group can be left out
// but one child alone cannot; a group that goes on after a child left out (a plain group, or a ResumableSeparator)
// lets each child drawn whole before be left out alone.

#include <vector>

class SoFullPath;
class SoNode;

namespace kelvane {

class SliceStopPoint {
public:
    // What the slice does with the node that its traversal is about to draw, before it has come back to the stop.
    enum class Step {
        // Draw it: it holds the stop, or its group sets what the nodes after it are drawn with, or it is a shape
        // that may as well be drawn twice.
        draw,
        // Leave it, drawn whole before and keeping its settings to itself; in Coin's separator the rest of its group
        // goes with it, which was drawn whole before too.
        skip,
        // The stop itself, or the traversal has gone past where the stop was: from here on all is new.
        reached,
    };

    bool IsSet() const { return m_bSet; }
    // The traversal stops before the node at the end of the path, which holds the hidden children of node kits.
    void Set(const SoFullPath& path);
    void Clear();
    // The path leads to the node about to be drawn.
    Step StepAt(const SoFullPath& path) const;
    // The node at the end of the path lies before the stop, off the way to it: the traversals before met it whole.
    bool LiesBefore(const SoFullPath& path) const;

private:
    // How deep the path follows the way to the stop.
    int CommonDepth(const SoFullPath& path) const;
    static bool GoesOnAfterAChildLeftOut(const SoNode& group);

    std::vector<int> m_indices;
    bool m_bSet = false;
};

} // namespace kelvane
