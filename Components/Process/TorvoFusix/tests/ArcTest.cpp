// ArcL and ArcC: the lines they read, their targets, the line they never write, a program that holds them,
// and the server's plug-in values.

#include "Components/Process/TorvoFusix/TorvoFusixInterfaces.h"
#include "Components/Process/tests/ProcessServers.h"
#include "Platform/Testing/BuildFolders.h"

namespace torvofusixtest {

namespace {

using namespace TORVOLOMARLib;
using processservertest::PlugInValues;
using torvolomartest::utf8;

// The two targets differ only in their x value, 500 against 600, which is enough to tell which one
// a getter returned.
const std::string target1 = "[[500,0,800],[0,0,1,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";
const std::string target2 = "[[600,0,800],[0,0,1,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";
const std::filesystem::path weldData = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

class Arc : public processservertest::ProcessServers {
protected:
    Arc() : ProcessServers({"TorvoFusix"}) {}

    // Parses one line and asks the item for IMovement. The result is null when there is no item or
    // it lacks that interface, so callers assert on it before use; a parse result other than
    // parseOk is reported here.
    com::ComPtr<IMovement> parsedMovement(const std::string& progId, const std::string& line)
    {
        int result = -1;
        com::ComPtr<IMovement> movement;
        if (const auto item = parsedLine(progId, line, result))
            item->QueryInterface(IID_IMovement, movement.putVoid());
        EXPECT_EQ(result, parseOk) << line;
        return movement;
    }

    static std::string targetValue(IMovement* movement, int n)
    {
        com::ComPtr<IRobTarget> target;
        EXPECT_EQ(movement->get_Movement(n, target.put()), S_OK);
        return target ? valueOf(target.get()) : "<none>";
    }
};

// Refused are an ArcL without its weave argument, an ArcL with a space after a comma, and an ArcC
// with only one target. Optional arguments are accepted before the first target and after the
// tool, and \wobj is accepted in lower case.
TEST_F(Arc, LinesParseOrAreRefused)
{
    const std::tuple<const char*, std::string, int> cases[] = {
        {"TorvoFusix.ArcL", "ArcL p10,v100,seam1,weld1,weave1,fine,gun1;", parseOk},
        {"TorvoFusix.ArcL", "ArcL \\On,p10,v100,seam1,weld1,weave1,fine,gun1\\WObj:=wobj1;", parseOk},
        {"TorvoFusix.ArcL", "ArcL p10,v100,seam1,weld1,weave1,fine,gun1\\wobj:=wobj1\\SeamName:=s1;", parseOk},
        {"TorvoFusix.ArcL", "ArcL p10,v100,seam1,weld1,fine,gun1;", parseNotOk},
        {"TorvoFusix.ArcL", "ArcL p10, v100,seam1,weld1,weave1,fine,gun1;", parseNotOk},
        {"TorvoFusix.ArcC", "ArcC p11,p12,v100,seam1,weld1,weave1,z10,gun1;", parseOk},
        {"TorvoFusix.ArcC", "ArcC p12,v100,seam1,weld1,weave1,z10,gun1;", parseNotOk},
    };
    for (const auto& [progId, line, expected] : cases) {
        // Starting at -1 keeps a parse that never sets the result from passing as one of the
        // expected values.
        int result = -1;
        parsedLine(progId, line, result);
        EXPECT_EQ(result, expected) << line;
    }
}

TEST_F(Arc, TheLineIsNeverWritten)
{
    for (const char* progId : {"TorvoFusix.ArcL", "TorvoFusix.ArcC"}) {
        int result = -1;
        // The ArcL line goes to ArcC as well. The parse result is not checked, because only the
        // item is needed to ask for its line.
        const auto item = parsedLine(progId, "ArcL p10,v100,seam1,weld1,weave1,fine,gun1;", result);
        ASSERT_TRUE(item);
        // 80004001 is E_NOTIMPL. A null out pointer is still answered with E_POINTER, as the next
        // check shows.
        EXPECT_EQ(writtenLine(item.get()), "<80004001>") << progId;
        EXPECT_EQ(item->GetAsLine(nullptr), E_POINTER);
    }
}

TEST_F(Arc, TargetsToolAndMovementKinds)
{
    const auto linear = parsedMovement("TorvoFusix.ArcL", "ArcL " + target1 + ",v100,seam1,weld1,weave1,fine,gun1;");
    ASSERT_TRUE(linear);
    com::ComPtr<IRobTarget> first;
    com::ComPtr<IRobTarget> second;
    linear->get_Movement(-1, first.put());
    linear->get_Movement(-1, second.put());
    // Both pointers are tested for null first, since two failed calls would also compare equal.
    EXPECT_TRUE(first && first.get() == second.get()) << "the literal is kept and handed out each time";

    const auto circular = parsedMovement(
        "TorvoFusix.ArcC",
        "ArcC " + target1 + "," + target2 + ",v100,seam1,weld1,weave1,z10,[TRUE,[[0,0,100],[1,0,0,0]],[1,[0,0,1],"
                                            "[1,0,0,0],0,0,0]];");
    ASSERT_TRUE(circular);
    EXPECT_EQ(targetValue(circular.get(), 0), target1);
    EXPECT_EQ(targetValue(circular.get(), 1), target2);
    // Index -1 asks for the last target: the end point at index 1 for the circular move, not the
    // circle point at index 0.
    EXPECT_EQ(targetValue(circular.get(), -1), target2);
    LONG value = 0;
    // The number of sub-movements matches the number of targets: one for the linear move, two for
    // the circular one.
    linear->get_SubMovements(&value);
    EXPECT_EQ(value, 1);
    linear->get_MovementType(&value);
    EXPECT_EQ(value, moveLinear);
    circular->get_SubMovements(&value);
    EXPECT_EQ(value, 2);
    circular->get_MovementType(&value);
    EXPECT_EQ(value, moveCircular);

    com::ComPtr<TORVOFUSIXLib::IArcC> arc;
    // The own interface adds one getter after those of IMovement. It has to hand out the same tool
    // object as get_Tool, not an equal copy.
    ASSERT_EQ(circular->QueryInterface(TORVOFUSIXLib::IID_IArcC, arc.putVoid()), S_OK);
    com::ComPtr<IToolData> tool;
    com::ComPtr<IToolData> lastSlotTool;
    circular->get_Tool(tool.put());
    arc->get_MovementTool(lastSlotTool.put());
    EXPECT_TRUE(tool && tool.get() == lastSlotTool.get());
}

TEST_F(Arc, AProgramHandsItsArcLinesToTheServerAndSavesThemUnchanged)
{
    // The test works on a copy in the temporary folder, because Save writes back to the file that
    // was loaded.
    const auto file = m_folder.write("Weld.mod", testing_support::TemporaryFolder::read(weldData / "Weld.mod"));
    const std::string before = testing_support::TemporaryFolder::read(file);
    const auto program = loaded(file);
    const auto routine = routineOf(moduleOf(program.get(), u"Weld").get(), u"main");
    ASSERT_TRUE(routine);
    com::ComPtr<IMovement> arcLine;
    // Instructions 1 and 2 of main are the ArcL and the ArcC line.
    instructionAt(routine.get(), 1)->QueryInterface(IID_IMovement, arcLine.putVoid());
    com::ComPtr<IMovement> arcCircle;
    instructionAt(routine.get(), 2)->QueryInterface(IID_IMovement, arcCircle.putVoid());
    ASSERT_TRUE(arcLine && arcCircle);
    BSTR name;
    arcLine->InstructionName(&name);
    EXPECT_EQ(utf8(name), "ArcL");
    com::ComPtr<ISpeedData> speed;
    arcLine->GetSpeed(speed.put());
    ASSERT_TRUE(speed) << "v100 resolves through the routine";
    EXPECT_EQ(valueOf(speed.get()), "[100,500,5000,1000]");
    com::ComPtr<IRobTarget> circlePoint;
    arcCircle->get_Movement(0, circlePoint.put());
    ASSERT_TRUE(circlePoint);
    circlePoint->get_Name(&name);
    EXPECT_EQ(utf8(name), "p11");

    int result = -1;
    ASSERT_EQ(program->Save(&result), S_OK);
    // Nine line ends gain one byte each, so any other change in length fails here.
    EXPECT_EQ(testing_support::TemporaryFolder::read(file).size(), before.size() + 9) << "CR LF line ends";
    // The items refuse to write their line, so the text checked here has to be the one that was
    // read.
    EXPECT_EQ(linesOf(program.get())[5], "    ArcL p10,v100,seam1,weld1,weave1,fine,gun1\\WObj:=wobj1;");
}

TEST_F(Arc, UnregistrationRemovesOnlyTheServersOwnValues)
{
    EXPECT_EQ(instructionValues(), (PlugInValues{{"ArcL", "TorvoFusix.ArcL"}, {"ArcC", "TorvoFusix.ArcC"}}));
    EXPECT_EQ(dataValues(), PlugInValues{}) << "the key exists and holds nothing of this server";
    // A value of another server is planted under the same key. Unregistering must remove ArcL and
    // ArcC and leave this one.
    writeInstructionValue(u"DispL", u"TorvoBeadix.DispL");
    EXPECT_EQ(torvolomartest::runRegistrationTool({"-u", processservertest::libraryPath("TorvoFusix")}), 0);
    EXPECT_EQ(instructionValues(), (PlugInValues{{"DispL", "TorvoBeadix.DispL"}}));
}

} // namespace

} // namespace torvofusixtest
