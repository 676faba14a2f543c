// PaintLCSync: the lines it reads and writes back, its movement, what it answers and the change reports
// that reach its parent.

#include "Components/Process/TorvoSideAndTopMachines/TorvoSideAndTopMachinesInterfaces.h"
#include "Components/Process/tests/ProcessServers.h"

#include "Platform/Com/ConnectionPoint.h"
#include "Shared/Testing/TestItems.h"

namespace torvosideandtopmachinestest {

namespace {

using namespace TORVOLOMARLib;
using processservertest::PlugInValues;
using torvolomartest::bstr;
using torvolomartest::utf8;

constexpr char progId[] = "TorvoSideAndTopMachines.PaintLCSync";
// A literal in place of a target name. Its commas stand inside brackets, so a reader that split at
// every comma would find too many arguments.
const std::string target = "[[500,0,800],[0,0,1,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";

// Names only the server under test; the object model that provides the items and the tool data
// comes with the base class.
class PaintLCSync : public processservertest::ProcessServers {
protected:
    PaintLCSync() : ProcessServers({"TorvoSideAndTopMachines"}) {}
};

// The written form has four blanks of indentation, \WObj before \Wait whatever their order in the
// line, and \Wait in this spelling. A value given to \Wait and the \T and \E1 switches after the
// speed are read without complaint but not written back.
TEST_F(PaintLCSync, LinesAreWrittenBackInTheirCanonicalForm)
{
    const std::pair<std::string, std::string> cases[] = {
        {"PaintLCSync p10,v500,z10,tool0;", "    PaintLCSync p10,v500,z10,tool0;"},
        {"PaintLCSync p10,v500,z10,tool0\\WObj:=wobj1\\Wait;", "    PaintLCSync p10,v500,z10,tool0\\WObj:=wobj1\\Wait;"},
        {"PaintLCSync p10,v500,z10,tool0\\Wait\\WObj:=wobj1;", "    PaintLCSync p10,v500,z10,tool0\\WObj:=wobj1\\Wait;"},
        {"PaintLCSync p10,v500,z10,tool0\\wait;", "    PaintLCSync p10,v500,z10,tool0\\Wait;"},
        {"PaintLCSync p10,v500,z10,tool0\\WAIT:=1;", "    PaintLCSync p10,v500,z10,tool0\\Wait;"},
        {"PaintLCSync p10,v500\\T:=2\\E1:=ev1,z10,tool0;", "    PaintLCSync p10,v500,z10,tool0;"},
        {"PaintLCSync " + target + ",v500,z10,tool0;", "    PaintLCSync " + target + ",v500,z10,tool0;"},
    };
    for (const auto& [line, written] : cases) {
        // Starts at a value other than parseOk, so an untouched result cannot pass.
        int result = -1;
        const auto item = parsedLine(progId, line, result);
        ASSERT_TRUE(item);
        EXPECT_EQ(result, parseOk) << line;
        EXPECT_EQ(writtenLine(item.get()), written) << line;
    }
}

// A missing tool, a fifth positional argument and a blank after a comma are each refused. The
// refusal is in the parse result only: parsedLine expects Parse itself to return S_OK even here.
TEST_F(PaintLCSync, LinesOfAnotherShapeAreRefused)
{
    for (const std::string line : {"PaintLCSync p10,v500,z10;", "PaintLCSync p10,v500,z10,tool0,wobj0;",
                                   "PaintLCSync p10, v500,z10,tool0;"}) {
        int result = -1;
        parsedLine(progId, line, result);
        EXPECT_EQ(result, parseNotOk) << line;
    }
}

// One linear movement, reached through IMovement on the same object that read the line.
TEST_F(PaintLCSync, AnswersAsAConveyorPaintMove)
{
    int result = -1;
    const auto item = parsedLine(progId, "PaintLCSync " + target + ",v500,z10,tool0;", result);
    com::ComPtr<IMovement> movement;
    ASSERT_EQ(item->QueryInterface(IID_IMovement, movement.putVoid()), S_OK);
    BSTR name;
    movement->InstructionName(&name);
    EXPECT_EQ(utf8(name), "PaintLCSync");
    LONG value = -1;
    movement->get_SubMovements(&value);
    EXPECT_EQ(value, 1);
    movement->get_MovementType(&value);
    EXPECT_EQ(value, moveLinear);
    movement->get_Type(&value);
    EXPECT_EQ(value, typeInstruction);
    com::ComPtr<IRobTarget> first;
    com::ComPtr<IRobTarget> second;
    // With a single sub-movement the index does not select anything: 3 and 0 both give the target.
    // The same pointer twice shows that the getter hands out the item's own object, not a new one
    // for each call.
    movement->get_Movement(3, first.put());
    movement->get_Movement(0, second.put());
    EXPECT_TRUE(first && first.get() == second.get()) << "the literal survives every getter";

    com::ComPtr<IUnknown> unanswered;
    // No connection points are offered; changes are reported through the parent set with
    // put_Parent.
    EXPECT_EQ(item->QueryInterface(com::interfaceId<IConnectionPointContainer>(), unanswered.putVoid()), E_NOINTERFACE);
    com::ComPtr<TORVOSIDEANDTOPMACHINESLib::IPaintLCSync> own;
    EXPECT_EQ(item->QueryInterface(TORVOSIDEANDTOPMACHINESLib::IID_IPaintLCSync, own.putVoid()), S_OK);

    // Clean empties the four arguments but keeps the instruction name and the separators, so the
    // item can still be written.
    EXPECT_EQ(item->Clean(), S_OK);
    EXPECT_EQ(writtenLine(item.get()), "    PaintLCSync ,,,;");
}

TEST_F(PaintLCSync, GetItemFindsNothingAndSaysSo)
{
    const auto item = create<IItem>(progId);
    ASSERT_TRUE(item);
    // Preset to a pointer that is not null, so the null compared below must come from GetItem. It
    // must not be used as an object.
    IItem* found = reinterpret_cast<IItem*>(0x1);
    EXPECT_EQ(item->GetItem(bstr("p10"), typeData, bstr("robtarget"), nullptr, &found), S_OK);
    EXPECT_EQ(found, nullptr);
}

// Exactly one report shows two things: putting the tool reports once, and setting the parent and
// the line before it reports nothing.
TEST_F(PaintLCSync, AToolPutReachesTheParentOnly)
{
    int result = -1;
    const auto item = parsedLine(progId, "PaintLCSync p10,v500,z10,tool0;", result);
    com::ComPtr<IMovement> movement;
    item->QueryInterface(IID_IMovement, movement.putVoid());
    const auto parent = torvolomartest::RecordingParent::create();
    item->put_Parent(parent.get());
    item->put_Line(7);
    const auto tool = create<IToolData>("TorvoLomar.ToolData");
    tool->put_Name(bstr("gun2"));
    ASSERT_EQ(movement->put_Tool(tool.get()), S_OK);
    ASSERT_EQ(parent->reports().size(), 1u);
    // The report carries the item's line as put above, which tells the parent where the change
    // happened.
    EXPECT_EQ(parent->reports()[0].second, 7);
    EXPECT_EQ(writtenLine(item.get()), "    PaintLCSync p10,v500,z10,gun2;");
}

TEST_F(PaintLCSync, UnregistrationRemovesOnlyTheServersOwnValue)
{
    // Written when the fixture registered the server. The data key holds no values because the
    // server's table of data types is empty.
    EXPECT_EQ(instructionValues(), (PlugInValues{{"PaintLCSync", "TorvoSideAndTopMachines.PaintLCSync"}}));
    EXPECT_EQ(dataValues(), PlugInValues{});
    // Plays the part of another server's entry in the same key; unregistration must leave it in
    // place.
    writeInstructionValue(u"ArcL", u"TorvoFusix.ArcL");
    EXPECT_EQ(torvolomartest::runRegistrationTool({"-u", processservertest::libraryPath("TorvoSideAndTopMachines")}),
              0);
    EXPECT_EQ(instructionValues(), (PlugInValues{{"ArcL", "TorvoFusix.ArcL"}}));
}

} // namespace

} // namespace torvosideandtopmachinestest
