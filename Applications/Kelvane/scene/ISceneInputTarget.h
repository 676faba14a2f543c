#pragma once
// What the scene's input events reach of the program document: its graphic views and the stepping of its
// selection.

#include <vector>

namespace kelvane {

class CLomarGraphicView;

class ISceneInputTarget {
public:
    virtual ~ISceneInputTarget() = default;

    // The view of the active graphic frame when it shows this document, else null.
    virtual CLomarGraphicView* ActiveGraphicView() const = 0;
    virtual std::vector<CLomarGraphicView*> GetGraphicViews() const = 0;
    virtual void SelectNextPoint() = 0;
    virtual void SelectPreviousPoint() = 0;
    virtual void SelectNextPath() = 0;
    virtual void SelectPreviousPath() = 0;
};

} // namespace kelvane
