#pragma once
// One consistent change of the programmed points of a routine (offset, mirror, work-object or tool exchange),
// applied by the scene document's ModifyRoutineRobtargets to every instruction of the routine. A modifier
// lives for one command; owners destroy it by its own type.

#include "Applications/Kelvane/scene/CExtStringList.h"

#include <functional>
#include <string>

namespace kelvane {

class CInventorLomarDocument;
class CLomarEventData;
class CLomarRobtarget;
class CLomar_Instruction;
class CLomar_Move;
class CLomar_Program;

class CRobtarget_Modifier {
public:
    // True when it changed the instruction.
    virtual bool ModifySetBrush(CLomar_Instruction& instruction, CLomar_Program& program) = 0;
    // Changes one point value in place.
    virtual void ModifyRobtarget(CLomarRobtarget& robtarget, const CLomar_Move& movement,
                                 const CLomar_Program& program) = 0;
    // Changes the movement's own arguments, after its points.
    virtual void ModifyMove(CInventorLomarDocument& document, CLomar_Program& program, CLomar_Move& movement) = 0;

protected:
    CRobtarget_Modifier() = default;
    ~CRobtarget_Modifier() = default;
    CRobtarget_Modifier(const CRobtarget_Modifier&) = default;
    CRobtarget_Modifier& operator=(const CRobtarget_Modifier&) = default;

    // A named value (robtarget or eventdata) that several movements use is changed once: offset twice it
    // would move twice as far, mirrored twice it would come back. An unnamed (inline) value always changes.
    bool TakeOnce(const std::string& name);
    bool IsDone(const std::string& name) const { return !name.empty() && m_listDone.FindNoCase(name) >= 0; }
    void MarkDone(const std::string& name);
    // Each event of a paint line (no other movement) that holds a value, named ones once per modifier: change
    // tells whether it changed the value, which then goes back into its slot; a named event's declaration line
    // is rewritten (the movement's own line is its caller's).
    void ModifyPaintEvents(CInventorLomarDocument& document, CLomar_Program& program, CLomar_Move& movement,
                           const std::function<bool(CLomarEventData&)>& change);

    CExtStringList m_listDone;
};

} // namespace kelvane
