// DispL and DispC: the lines they read, the gun switch, their targets, the line they never write, and the
// server's plug-in values.

#include "Components/Process/TorvoBeadix/CDispL.h"
#include "Components/Process/tests/ProcessServers.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Testing/BuildFolders.h"

namespace torvobeadixtest {

namespace {

using namespace TORVOLOMARLib;
using torvolomartest::bstr;
using torvolomartest::utf8;

// The two targets differ only in their first number, 500 against 600, so a mix-up of circle point
// and end point shows in the compared texts.
const std::string target1 = "[[500,0,800],[0,0,1,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";
const std::string target2 = "[[600,0,800],[0,0,1,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";

class Dispense : public processservertest::ProcessServers {
protected:
    Dispense() : ProcessServers({"TorvoBeadix"}) {}

    static std::string targetValue(IMovement* movement, int n)
    {
        com::ComPtr<IRobTarget> target;
        EXPECT_EQ(movement->get_Movement(n, target.put()), S_OK);
        return target ? valueOf(target.get()) : "<none>";
    }
};

struct LineCase {
    const char* progId;
    std::string line;
    int expected;
};

TEST_F(Dispense, LinesParseOrAreRefused)
{
    // DispL needs five positional arguments and DispC six, so a DispL line without its bead and a
    // DispC line with one point are refused. Bead data may be a name or a literal, and a blank
    // after a comma is refused. Options may stand before the first argument or after the last.
    const LineCase cases[] = {
        {"TorvoBeadix.DispL", "DispL p10,v200,bead1,z5,tool1;", parseOk},
        {"TorvoBeadix.DispL", "DispL \\On,p10,v200,bead1,z5,tool1;", parseOk},
        {"TorvoBeadix.DispL", "DispL p10,v200,bead1,z5,tool1\\WObj:=wobj1;", parseOk},
        {"TorvoBeadix.DispL", "DispL p10,v200,[\"glue\",10,20,1,1,1,1],z5,tool1;", parseOk},
        {"TorvoBeadix.DispL", "DispL p10,v200,z5,tool1;", parseNotOk},
        {"TorvoBeadix.DispL", "DispL p10, v200,bead1,z5,tool1;", parseNotOk},
        {"TorvoBeadix.DispL", "", parseNotOk},
        {"TorvoBeadix.DispC", "DispC p11,p12,v200,bead1,fine,tool1;", parseOk},
        {"TorvoBeadix.DispC", "DispC p11,p12,v200,bead1,z5,tool1\\WOBJ:=wobj1;", parseOk},
        {"TorvoBeadix.DispC", "DispC p10,v200,bead1,z5,tool1;", parseNotOk},
    };
    for (const LineCase& lineCase : cases) {
        int result = -1;
        parsedLine(lineCase.progId, lineCase.line, result);
        EXPECT_EQ(result, lineCase.expected) << lineCase.line;
    }
}

TEST_F(Dispense, TheGunSwitchFollowsTheLastOfOnAndOff)
{
    // The options are applied from left to right. For \On\OFF the switch goes to 1 and then to 0;
    // for \Off\On:=5 it goes to 0 and then to 1, the 5 playing no part. Names match in any case,
    // and a line with neither switch keeps the starting 0.
    const std::pair<std::string, LONG> cases[] = {
        {"DispL \\On,p10,v200,bead1,z5,tool1;", 1},
        {"DispL p10,v200,bead1,z5,tool1\\on;", 1},
        {"DispL p10,v200,bead1,z5,tool1\\On\\OFF;", 0},
        {"DispL p10,v200,bead1,z5,tool1\\Off\\On:=5;", 1},
        {"DispL p10,v200,bead1,z5,tool1;", 0},
    };
    for (const auto& [line, on] : cases) {
        // The class is created directly here, not by its program identifier, because gunOn() is
        // not part of any interface.
        com::ComPtr<com::ComObject<torvobeadix::CDispL>> dispense;
        ASSERT_EQ(com::ComObject<torvobeadix::CDispL>::create(dispense), S_OK);
        int result = -1;
        ASSERT_EQ(dispense->Parse(bstr(line), &result), S_OK);
        EXPECT_EQ(result, parseOk) << line;
        EXPECT_EQ(dispense->gunOn(), on) << line;
    }
}

TEST_F(Dispense, TheLineIsNeverWritten)
{
    for (const char* progId : {"TorvoBeadix.DispL", "TorvoBeadix.DispC"}) {
        const auto item = create<IItem>(progId);
        ASSERT_TRUE(item);
        BSTR line;
        EXPECT_EQ(item->GetAsLine(&line), E_NOTIMPL);
        // The null check comes before the refusal, so a null pointer is answered with E_POINTER
        // and not E_NOTIMPL.
        EXPECT_EQ(item->GetAsLine(nullptr), E_POINTER);
    }
}

TEST_F(Dispense, TargetsAndMovementKinds)
{
    int result = -1;
    const auto linear = parsedLine("TorvoBeadix.DispL", "DispL " + target1 + ",v200,bead1,z5,tool1;", result);
    ASSERT_EQ(result, parseOk);
    com::ComPtr<IMovement> line;
    linear->QueryInterface(IID_IMovement, line.putVoid());
    com::ComPtr<IRobTarget> first;
    com::ComPtr<IRobTarget> second;
    // A linear move has one target, and both -1 and 0 lead to it.
    line->get_Movement(-1, first.put());
    line->get_Movement(0, second.put());
    EXPECT_TRUE(first && first.get() == second.get()) << "the literal is kept and handed out each time";
    com::ComPtr<ISpeedData> speed;
    // An unresolved name is not an error: the call answers S_OK and leaves the pointer null, so
    // callers must test the pointer as well as the result.
    EXPECT_EQ(line->GetSpeed(speed.put()), S_OK);
    EXPECT_FALSE(speed) << "a name resolves to nothing without a parent";

    const auto circular =
        parsedLine("TorvoBeadix.DispC", "DispC " + target1 + "," + target2 + ",v200,bead1,z5,tool1;", result);
    ASSERT_EQ(result, parseOk);
    com::ComPtr<IMovement> circle;
    circular->QueryInterface(IID_IMovement, circle.putVoid());
    // Index 0 gives the circle point and 1 the end point, in the order of the line. An index past
    // the end, here 7, gives the end point too.
    EXPECT_EQ(targetValue(circle.get(), 0), target1);
    EXPECT_EQ(targetValue(circle.get(), 1), target2);
    EXPECT_EQ(targetValue(circle.get(), 7), target2);
    LONG value = 0;
    // The circle counts its two points as two sub-movements, while the linear move below counts
    // one.
    circle->get_SubMovements(&value);
    EXPECT_EQ(value, 2);
    circle->get_MovementType(&value);
    EXPECT_EQ(value, moveCircular);
    line->get_SubMovements(&value);
    EXPECT_EQ(value, 1);
    BSTR name;
    circle->InstructionName(&name);
    EXPECT_EQ(utf8(name), "DispC");
}

TEST_F(Dispense, APutOfTheWrongTypeChangesNothing)
{
    int result = -1;
    const auto item = parsedLine("TorvoBeadix.DispL", "DispL p10,v200,bead1,z5,tool1;", result);
    com::ComPtr<IMovement> movement;
    item->QueryInterface(IID_IMovement, movement.putVoid());
    const auto speed = create<IData>("TorvoLomar.SpeedData");
    // The cast only gets the speed object past the compiler; put_Tool still notices that it is no
    // tool data. S_FALSE is a success code, so a caller using SUCCEEDED would not see the refusal.
    EXPECT_EQ(movement->put_Tool(reinterpret_cast<IToolData*>(speed.get())), S_FALSE);
    EXPECT_EQ(movement->put_Tool(nullptr), E_POINTER);
}

TEST_F(Dispense, AProgramHandsItsBeadsAndDispenseLinesToTheServer)
{
    const std::filesystem::path glueData = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);
    // The program is loaded from a copy in the test's folder, not from the source tree.
    const auto file = m_folder.write("Glue.mod", testing_support::TemporaryFolder::read(glueData / "Glue.mod"));
    const auto program = loaded(file);
    const std::string tree = dump(program.get());
    // The bead line appears in the dump with its value intact, as read from the module.
    EXPECT_NE(tree.find("data bead1 kind 3 at 1: \"  PERS beaddata bead1:=[\"seam 1\",12.5,10,1,2,1,3];\""),
              std::string::npos)
        << tree;
    const auto routine = routineOf(moduleOf(program.get(), u"Glue").get(), u"main");
    ASSERT_TRUE(routine);
    com::ComPtr<TORVOBEADIXLib::IDispL> line;
    // The instructions at index 1 and 2 of main must be a DispL and a DispC; changing the order of
    // lines in Glue.mod breaks these lookups.
    instructionAt(routine.get(), 1)->QueryInterface(TORVOBEADIXLib::IID_IDispL, line.putVoid());
    ASSERT_TRUE(line);
    com::ComPtr<ISpeedData> speed;
    // Here the instruction has a routine as its parent, so the name v200 leads to its speed data;
    // the same call on an instruction without a parent gives null.
    line->GetSpeed(speed.put());
    ASSERT_TRUE(speed) << "v200 resolves through the routine";
    EXPECT_EQ(valueOf(speed.get()), "[200,500,5000,1000]");
    com::ComPtr<TORVOBEADIXLib::IDispC> circle;
    instructionAt(routine.get(), 2)->QueryInterface(TORVOBEADIXLib::IID_IDispC, circle.putVoid());
    EXPECT_TRUE(circle);
}

// Asks the loaded library whether it may be unloaded: S_FALSE while one of its objects lives, S_OK
// once none does.
HRESULT beadixCanUnloadNow()
{
    return torvolomartest::serverCanUnloadNow(processservertest::libraryPath("TorvoBeadix"));
}

TEST_F(Dispense, TheServerStaysWhileADispenseLineLives)
{
    int result = -1;
    // The line holds a literal bead, so the server has two objects to count, the instruction and
    // the bead data it owns.
    auto item = parsedLine("TorvoBeadix.DispL", "DispL p10,v200,[\"glue\",10,20,1,1,1,1],z5,tool1;", result);
    ASSERT_TRUE(item);
    EXPECT_EQ(beadixCanUnloadNow(), S_FALSE);
    // Drops the last reference held here; a bead that outlived its instruction would keep the
    // answer below at S_FALSE.
    item = nullptr;
    EXPECT_EQ(beadixCanUnloadNow(), S_OK) << "the literal bead went with its instruction";
}

TEST_F(Dispense, UnregistrationRemovesOnlyTheServersOwnValues)
{
    EXPECT_EQ(instructionValues(),
              (processservertest::PlugInValues{{"DispL", "TorvoBeadix.DispL"}, {"DispC", "TorvoBeadix.DispC"}}));
    EXPECT_EQ(dataValues(), (processservertest::PlugInValues{{"BeadData", "TorvoBeadix.BeadData"}}));
    // Values of another server are added to the same two lists, so that a removal which cleared a
    // whole list would show.
    writeInstructionValue(u"PaintL", u"TorvoCoatix.PaintL");
    writeDataValue(u"EventData", u"TorvoCoatix.EventData");
    // Unregistration runs in the registration tool; exit code 0 means success, and the lists are
    // read again afterwards.
    EXPECT_EQ(torvolomartest::runRegistrationTool({"-u", processservertest::libraryPath("TorvoBeadix")}), 0);
    EXPECT_EQ(instructionValues(), (processservertest::PlugInValues{{"PaintL", "TorvoCoatix.PaintL"}}));
    EXPECT_EQ(dataValues(), (processservertest::PlugInValues{{"EventData", "TorvoCoatix.EventData"}}));
}

} // namespace

} // namespace torvobeadixtest
