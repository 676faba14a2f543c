#pragma once
// The point and event commands of the graphic view: each reads the document's selection (or the pick the view
// keeps), asks its question through the dialogs, changes the program model and tells the parser which lines
// changed (`HintOrigin::itemEdit`), or writes whole lines through the document's text operations.

#include "Applications/Kelvane/scene/IGraphicEditDialogs.h"
#include "Applications/Kelvane/scene/JogMode.h"
#include "Applications/Kelvane/scene/PickKind.h"
#include "Shared/Math/CTransformationMatrix.h"

#include <string>
#include <vector>

namespace kelvane {

class CExtStringList;
class CInventorLomarDocument;
class CLomarRobtarget;
class CLomarWobjData;
class CLomar_Move;
class CLomar_PaintL;
class CSelection;

// What the Offset command remembers between uses (the view keeps it).
struct OffsetMemory {
    JogMode mode;
    int externalAxis = 1;
    double value = 0;
};

// The event the pointer rests on, as the view's pick state names it.
struct EventPick {
    std::string routine;
    int movement = -1;
    int slot = -1;
    // A paint event or a SetBrush.
    PickKind kind = PickKind::paintEvent;
};

class CPointEditCommands {
public:
    CPointEditCommands(CInventorLomarDocument& document, IGraphicEditDialogs& dialogs);

    void Offset(OffsetMemory& memory, const CLomarWobjData* activeWorkObject);
    void SetTo();
    void SprayDistance();
    void ExpandMovement();
    void AddPaintEvent();
    void AddSetBrushEvent();
    // Whether the pick names an event or SetBrush of a paint movement of the program.
    bool HasEvent(const EventPick& pick) const;
    void DeleteEvent(const EventPick& pick);
    void ChangeBrush(const EventPick& pick);
    // On: the \On switch of the first selected dispensing movement toggled; else the \Off switch.
    void ToggleGun(bool on);
    // The switch reads "On" (on) or "Off" for the first selected dispensing movement.
    bool IsGunChecked(bool on) const;
    // The brush table's values of the picked event's brush and applicator, edited in the table.
    void ChangeBrushValues(const EventPick& pick);
    // The robtarget declaration the first selected point names, edited in the document's dialog.
    // False when the selected point has no robtarget declaration whose dialog could open.
    bool ContextWizard();
    // The bead data declaration the first selected dispensing movement names, edited by the context wizard
    // server; an inline bead is left alone.
    void EditBeadValues();
    bool IsFirstSelectedDispensing() const;

    // A new paint movement at the picked workpiece point (metres) with the tool pointing into the surface as the
    // viewer sees it, after the selected movement or, without a selection, at the end of a routine the user
    // names (module and routine made first when missing). True when one was written.
    bool CreateMovementAt(const kvmath::CVector3& point, const kvmath::CVector3& normal,
                          const kvmath::CVector3& viewDirection, bool lockTilt);
    // The rotation that turns the reference tool axis onto the approach direction into the surface.
    static kvmath::CTransformationMatrix ApproachRotation(const kvmath::CVector3& referenceAxis,
                                                          const kvmath::CVector3& normal,
                                                          const kvmath::CVector3& viewDirection);

    // The text of the SetBrush line written before a paint movement.
    static std::string SetBrushLine(const std::string& instruction, int brush, int triggerAxis, double position,
                                    int applicator);

private:
    CLomar_Move* SelectedMove(int index) const;
    // The point's world target written back through its movement and its line told; false when the point
    // names a declaration the program lacks. Plain: a conveyor-synchronised movement's target as it stands,
    // without its conveyor offset (as Offset moves it).
    bool StoreWorldTarget(CLomar_Move& move, int which, const CLomarRobtarget& target, CExtStringList& done,
                          bool plainConveyor);
    // Every selection's world target changed by the step, in selection order; stops at a missing selection or
    // declaration.
    template <typename Change>
    void ChangeSelectedTargets(Change change, bool plainConveyor = false);
    // The paint movement of the first selection when it is not the first movement of its routine.
    CLomar_PaintL* FirstSelectedPaintMove() const;
    // The ToPoint (world) of the movement before the selected one.
    CLomarRobtarget PreviousTarget(const CSelection& selection) const;
    CLomar_PaintL* PickedPaintMove(const EventPick& pick) const;
    CLomar_Move* FirstSelectedDispenseMove() const;
    void RotateWorldEvents(JogMode mode, double value);
    void FollowWorldStep(CLomar_PaintL& move, int axisCode, double value);
    void StoreEvent(CLomar_PaintL& move, int slot, int axis, double position);
    // Without a selection: the routine the user names, made with its module when missing; empty when cancelled.
    std::string AskRoutineForNewMovement();

    CInventorLomarDocument& m_document;
    IGraphicEditDialogs& m_dialogs;
};

} // namespace kelvane
