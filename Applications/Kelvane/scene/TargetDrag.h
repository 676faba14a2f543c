#pragma once
// One step of a drag in the graphic view: a target moved by the jog mode, a paint event or a SetBrush trigger
// slid along its axis towards the pointer. Each step changes the program model and tells the parser which
// line changed (`HintOrigin::text`), so that the text and the scene follow while the pointer moves. Window positions
// come from the caller's projection, so that a step depends on no camera of its own.

#include "Applications/Kelvane/scene/JogMode.h"
#include "Shared/Math/CVector3.h"
// Before Open Inventor, whose TRUE and FALSE macros would hide the platform's constants.
#include "Platform/WinTypes.h"

#include <Inventor/SbLinear.h>

#include <functional>

namespace kelvane {

class CInventorLomarDocument;
class CLomarEventData;
class CLomarRobtarget;
class CLomarWobjData;
class CLomar_Move;
class CLomar_PaintL;
class ILomarPrompts;

class TargetDrag {
public:
    // World millimetres to viewer pixels (origin at the bottom left).
    using Projection = std::function<SbVec2s(const kvmath::CVector3&)>;

    struct Context {
        CInventorLomarDocument& document;
        Projection toWindow;
        JogMode mode;
        // The work object of work-object frame steps; none means the world.
        const CLomarWobjData* workObject = nullptr;
        bool lockTilt = true;
    };

    struct Step {
        // Where the dragged item now stands in the window.
        SbVec2s cursor{0, 0};
        // The line told of the change, -1 when nothing changed.
        int line = -1;
        // External-axis and rotation drags put the pointer back on the target.
        bool placeCursor = false;
    };

    // The point operation's "which" for a selection's point index: both points of a circular movement.
    static int PointWhich(const CLomar_Move& move, int pointIndex);

    // Changes the target (model millimetres) by one step of the mode.
    static void ApplyJogStep(JogMode mode, double value, const CLomarWobjData* workObject, CLomarRobtarget& target,
                             bool warn, ILomarPrompts* prompts);

    static Step DragTarget(const Context& context, CLomar_Move& move, const SbVec2s& pointer, int pointIndex);
    static Step DragPaintEvent(const Context& context, const CLomarRobtarget& start, CLomar_PaintL& move,
                               const SbVec2s& pointer, int& slot);
    static Step DragSetBrush(const Context& context, const CLomarRobtarget& start, CLomar_PaintL& move,
                             const SbVec2s& pointer, int& slot);

    static SbVec2s GetEventWindowPoint(const Context& context, const CLomar_PaintL& move, const CLomarEventData& event,
                                       const CLomarRobtarget& start);
    static SbVec2s GetSetBrushWindowPoint(const Context& context, CLomar_PaintL& move, const CLomarEventData& event,
                                          const CLomarRobtarget& start, int applicator);

private:
    // The position along the event's axis, in ten halving rounds, whose window point lies nearest the pointer;
    // one decimal, never beyond lo or hi.
    static double NearestAxisPosition(double lo, double hi, const std::function<double(double)>& pointerDistance);
    static double PixelDistance(const SbVec2s& a, const SbVec2s& b);
};

} // namespace kelvane
