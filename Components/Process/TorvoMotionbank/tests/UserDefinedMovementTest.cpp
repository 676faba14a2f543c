// The user-defined movement is created by either of its names and answers every member with E_NOTIMPL, after
// E_POINTER for a null out pointer; its line is not implemented whatever the pointer.

#include "MotionbankFixture.h"

#include "Platform/Com/InstanceCreation.h"

#include <functional>

namespace motionbanktest {

namespace {

using namespace TORVOLOMARLib;
using TORVOMOTIONBANKLib::IUserDefinedMovement;

using UserDefinedMovement = MotionbankFixture;

// The fixture's alias serves as the suite name, and the fixture's constructor has registered the
// library before the body runs.
TEST_F(UserDefinedMovement, IsCreatedByBothNamesAndExposesTheMovementInterfaces)
{
    // Two program identifiers and one class identifier in braces go through the same creation
    // call, so each form of name must lead to the same set of interfaces.
    for (const char16_t* name : {u"TorvoMotionbank.UserDefinedMovement", u"TorvoMotionbank.UserDefinedMovement.1",
                                 u"{2D98AA0B-1EBD-4722-9244-741261B68FC3}"}) {
        com::ComPtr<IUserDefinedMovement> movement;
        // ASSERT rather than EXPECT, since the queries below dereference the pointer and would
        // crash on an empty one.
        ASSERT_EQ(com::InstanceCreation::create(name, movement), S_OK);
        ASSERT_TRUE(movement);
        com::ComPtr<IMovement> asMovement;
        com::ComPtr<IInstruction> asInstruction;
        com::ComPtr<IItem> asItem;
        com::ComPtr<IDispatch> asDispatch;
        // Each query fills its own smart pointer, which releases the reference it obtained at the
        // end of the loop pass.
        EXPECT_EQ(movement->QueryInterface(com::interfaceId<IMovement>(), asMovement.putVoid()), S_OK);
        EXPECT_EQ(movement->QueryInterface(com::interfaceId<IInstruction>(), asInstruction.putVoid()), S_OK);
        EXPECT_EQ(movement->QueryInterface(com::interfaceId<IItem>(), asItem.putVoid()), S_OK);
        EXPECT_EQ(movement->QueryInterface(com::interfaceId<IDispatch>(), asDispatch.putVoid()), S_OK);
    }
}

// Runs a table of calls against one object, each entry twice: first with valid out pointers, then
// with null ones. For example, get_Name gives E_NOTIMPL and then E_POINTER, while get_Line gives
// E_NOTIMPL both times.
TEST_F(UserDefinedMovement, EveryMemberIsNotImplementedAfterTheNullOutPointer)
{
    com::ComPtr<IUserDefinedMovement> created;
    ASSERT_EQ(com::InstanceCreation::create(u"TorvoMotionbank.UserDefinedMovement", created), S_OK);
    IUserDefinedMovement& m = *created;
    // These out targets are shared by several cases. That works because a member answering
    // E_NOTIMPL is not expected to write to them; the raw interface pointers would leak a
    // reference if a member began returning objects.
    BSTR text;
    LONG number = 0;
    int parseResult = 0;
    IItem* item = nullptr;
    IToolData* tool = nullptr;
    IZoneData* zone = nullptr;
    ISpeedData* speed = nullptr;
    IWObjData* wobj = nullptr;
    IRobTarget* target = nullptr;
    const BSTR empty(u"");
    struct Case {
        const char* member;
        // Each lambda has its own type, so std::function gives the table a single one. The lambdas
        // capture the locals above by reference and must not outlive this test.
        std::function<HRESULT(bool)> call; // the out pointer null when the flag is set
        bool hasOutPointer;
    };
    // A new member needs true in the last column only if a null out pointer must win over
    // E_NOTIMPL. get_Line takes a pointer yet has false. Members without an out pointer ignore the
    // flag, so both calls are identical. The null fourth argument of GetItem is an input and is
    // passed in both calls.
    const Case cases[] = {
        {"Parse", [&](bool null) { return m.Parse(empty, null ? nullptr : &parseResult); }, true},
        {"get_Name", [&](bool null) { return m.get_Name(null ? nullptr : &text); }, true},
        {"get_Type", [&](bool null) { return m.get_Type(null ? nullptr : &number); }, true},
        {"get_Parent", [&](bool null) { return m.get_Parent(null ? nullptr : &item); }, true},
        {"GetItem", [&](bool null) { return m.GetItem(empty, 0, empty, nullptr, null ? nullptr : &item); }, true},
        {"GetAsLine", [&](bool null) { return m.GetAsLine(null ? nullptr : &text); }, true},
        {"InstructionName", [&](bool null) { return m.InstructionName(null ? nullptr : &text); }, true},
        {"get_SubMovements", [&](bool null) { return m.get_SubMovements(null ? nullptr : &number); }, true},
        {"get_MovementType", [&](bool null) { return m.get_MovementType(null ? nullptr : &number); }, true},
        {"get_Tool", [&](bool null) { return m.get_Tool(null ? nullptr : &tool); }, true},
        {"GetZone", [&](bool null) { return m.GetZone(null ? nullptr : &zone); }, true},
        {"GetSpeed", [&](bool null) { return m.GetSpeed(null ? nullptr : &speed); }, true},
        {"GetWObj", [&](bool null) { return m.GetWObj(null ? nullptr : &wobj); }, true},
        {"get_Movement", [&](bool null) { return m.get_Movement(0, null ? nullptr : &target); }, true},
        {"get_Line", [&](bool null) { return m.get_Line(null ? nullptr : &number); }, false},
        {"put_Line", [&](bool) { return m.put_Line(1); }, false},
        {"put_Name", [&](bool) { return m.put_Name(empty); }, false},
        {"put_Parent", [&](bool) { return m.put_Parent(nullptr); }, false},
        {"Clean", [&](bool) { return m.Clean(); }, false},
        {"ReportModification", [&](bool) { return m.ReportModification(nullptr, 0); }, false},
        {"ShiftLines", [&](bool) { return m.ShiftLines(0, 1); }, false},
        {"put_Tool", [&](bool) { return m.put_Tool(nullptr); }, false},
        {"put_Movement", [&](bool) { return m.put_Movement(0, nullptr); }, false},
    };
    for (const Case& c : cases) {
        // The member name is streamed because the failing line number is the same for every case.
        EXPECT_EQ(c.call(false), E_NOTIMPL) << c.member;
        EXPECT_EQ(c.call(true), c.hasOutPointer ? E_POINTER : E_NOTIMPL) << c.member;
    }
}

} // namespace

} // namespace motionbanktest
