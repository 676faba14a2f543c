/*
 * Feeds single source lines to the settings instructions and checks the parse verdict, the
 * properties read back and, where supported, the line written out. Most instructions are created
 * alone by ProgId. The last tests also exchange work objects and edit instructions inside a loaded
 * program, where a put may rewrite the program's text. Parse itself returns S_OK even for a line
 * it rejects; the verdict is in its out parameter, and a rejected line leaves the instruction at
 * its defaults.
 */
#include "Shared/Testing/RegisteredProgram.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

// Used both as parse input and as the expected value text, so it has to be spelled exactly as the
// object writes itself, without blanks.
const std::string inlineWObj = "[FALSE,TRUE,\"\",[[1,2,3],[1,0,0,0]],[[0,0,0],[1,0,0,0]]]";

class SettingsInstructions : public RegisteredProgram {
protected:
    // Every line gets a fresh instruction, so the values read afterwards come from that line or
    // from the defaults, never from an earlier case.
    template <typename I>
    com::ComPtr<I> parsed(const std::string& progId, const std::string& line, int expected)
    {
        const auto instruction = create<I>(progId);
        int result = -1;
        EXPECT_EQ(instruction->Parse(bstr(line), &result), S_OK) << line;
        EXPECT_EQ(result, expected) << line;
        return instruction;
    }
    template <typename I>
    static std::string lineOf(I* instruction)
    {
        BSTR line;
        EXPECT_EQ(instruction->GetAsLine(&line), S_OK);
        return utf8(line);
    }
    // The status is ignored: an object that lacks the interface gives an empty pointer, which the
    // caller has to test. The object passed in must not be null.
    template <typename I>
    static com::ComPtr<I> as(IUnknown* object)
    {
        com::ComPtr<I> typed;
        object->QueryInterface(com::interfaceId<I>(), typed.putVoid());
        return typed;
    }
};

TEST_F(SettingsInstructions, TwoNumberLines)
{
    // The two numbers are Acc and Ramp for AccSet, Override and Max for VelSet. The defaults, seen
    // in the rejected rows, are 100 and 100 for the first and 100 and 7000 for the second.
    struct Case {
        std::string progId;
        std::string line;
        int result;
        double first;
        double second;
    };
    // A name where a number belongs is accepted and reads as 100, even for Max, whose default is
    // 7000. "20x" reads as 20, while a blank after the comma rejects the line. AccSet also takes a
    // line that starts with VelSet, so the parser does not check the keyword.
    const Case cases[] = {
        {"TorvoLomar.AccSet", "    AccSet 50,80;", parseOk, 50.0, 80.0},
        {"TorvoLomar.AccSet", "    AccSet 50;", parseNotOk, 100.0, 100.0},
        {"TorvoLomar.AccSet", "    AccSet 50, 80;", parseNotOk, 100.0, 100.0},
        {"TorvoLomar.AccSet", "    AccSet acc1,80;", parseOk, 100.0, 80.0},
        {"TorvoLomar.AccSet", "    AccSet 1.5E2,20x;", parseOk, 150.0, 20.0},
        {"TorvoLomar.AccSet", "    VelSet 10,20;", parseOk, 10.0, 20.0},
        {"TorvoLomar.VelSet", "    VelSet 50,vmaxlim;", parseOk, 50.0, 100.0},
        {"TorvoLomar.VelSet", "    VelSet 50,800\\Foo;", parseOk, 50.0, 800.0},
        {"TorvoLomar.VelSet", "    VelSet;", parseNotOk, 100.0, 7000.0},
    };
    for (const Case& c : cases) {
        double first = -1, second = -1;
        if (c.progId == "TorvoLomar.AccSet") {
            const auto accSet = parsed<IAccSet>(c.progId, c.line, c.result);
            accSet->get_Acc(&first);
            accSet->get_Ramp(&second);
        } else {
            const auto velSet = parsed<IVelSet>(c.progId, c.line, c.result);
            velSet->get_Override(&first);
            velSet->get_Max(&second);
        }
        EXPECT_EQ(first, c.first) << c.line;
        EXPECT_EQ(second, c.second) << c.line;
    }
    const auto velSet = create<IVelSet>("TorvoLomar.VelSet");
    BSTR line;
    // Writing a line is not supported here, yet a null out pointer is still told apart and
    // answered first.
    EXPECT_EQ(velSet->GetAsLine(&line), E_NOTIMPL);
    EXPECT_EQ(velSet->GetAsLine(nullptr), E_POINTER);
}

TEST_F(SettingsInstructions, ConfigurationMonitorLinesAreWrittenBackWithWhatTheModelDoesNotHold)
{
    // The written line is checked after rejected parses too, where it has to show the default
    // state.
    struct Case {
        std::string progId;
        std::string line;
        int result;
        LONG monitor;
        std::string written;
    };
    // Without a switch the monitor is on, and of two switches the last wins: \Off\On gives 1. An
    // accepted line keeps unknown switches and the trailing comment but gets four blanks of
    // indent, whatever it had. A rejected line, such as one with an open string or bracket, keeps
    // nothing: even its \Off and its comment are dropped, and the plain \On form is written.
    const Case cases[] = {
        {"TorvoLomar.ConfJ", "    ConfJ \\Off;", parseOk, 0, "    ConfJ \\Off;"},
        {"TorvoLomar.ConfL", "    ConfL;", parseOk, 1, "    ConfL \\On;"},
        {"TorvoLomar.ConfJ", "    ConfJ \\on;", parseOk, 1, "    ConfJ \\On;"},
        {"TorvoLomar.ConfJ", "    ConfJ \\Off\\On;", parseOk, 1, "    ConfJ \\On;"},
        {"TorvoLomar.ConfJ", "    ConfJ 1;", parseNotOk, 1, "    ConfJ \\On;"},
        {"TorvoLomar.ConfL", "  ConfL \\X:=2\\Off\\Y; ! note", parseOk, 0, "    ConfL \\X:=2\\Off\\Y; ! note"},
        {"TorvoLomar.ConfL", "  ConfL \\Off\\X:=\";", parseNotOk, 1, "    ConfL \\On;"},
        {"TorvoLomar.ConfJ", "    ConfJ \\Off\\F[oo; ! keep", parseNotOk, 1, "    ConfJ \\On;"},
    };
    for (const Case& c : cases) {
        LONG monitor = -1;
        std::string written;
        if (c.progId == "TorvoLomar.ConfJ") {
            const auto confJ = parsed<IConfJ>(c.progId, c.line, c.result);
            confJ->get_ConfigurationMonitor(&monitor);
            written = lineOf(confJ.get());
        } else {
            const auto confL = parsed<IConfL>(c.progId, c.line, c.result);
            confL->get_ConfigurationMonitor(&monitor);
            written = lineOf(confL.get());
        }
        EXPECT_EQ(monitor, c.monitor) << c.line;
        EXPECT_EQ(written, c.written) << c.line;
    }
    const auto confJ = create<IConfJ>("TorvoLomar.ConfJ");
    // The property stores any number as it is: 5 reads back as 5. The line writer still turns it
    // into \Off, so being nonzero is not enough for \On.
    EXPECT_EQ(confJ->put_ConfigurationMonitor(5), S_OK);
    LONG monitor = -1;
    confJ->get_ConfigurationMonitor(&monitor);
    EXPECT_EQ(monitor, 5);
    EXPECT_EQ(lineOf(confJ.get()), "    ConfJ \\Off;");
}

TEST_F(SettingsInstructions, SingularAreaLines)
{
    struct Case {
        std::string line;
        int result;
        LONG wrist;
    };
    // The switch matches in any case and an unknown one after it is ignored. With no switch, or
    // with a rejected line, the instruction is off.
    const Case cases[] = {
        {"    SingArea \\Wrist;", parseOk, 1},
        {"    SingArea \\Off;", parseOk, 0},
        {"    SingArea \\wrist\\Foo;", parseOk, 1},
        {"    SingArea;", parseOk, 0},
        {"    SingArea x;", parseNotOk, 0},
    };
    for (const Case& c : cases) {
        const auto singArea = parsed<ISingArea>("TorvoLomar.SingArea", c.line, c.result);
        LONG wrist = -1, off = -1;
        singArea->get_IsWrist(&wrist);
        singArea->get_IsOff(&off);
        EXPECT_EQ(wrist, c.wrist) << c.line;
        // The two flags always mirror each other: wrist 1 means off 0, and wrist 0 means off 1.
        EXPECT_EQ(off, c.wrist == 0 ? 1 : 0) << c.line;
    }
    const auto singArea = create<ISingArea>("TorvoLomar.SingArea");
    // The setter refuses, and the off flag of a new instruction stays at 1.
    EXPECT_EQ(singArea->put_IsOff(0), E_NOTIMPL);
    LONG off = -1;
    singArea->get_IsOff(&off);
    EXPECT_EQ(off, 1);
}

TEST_F(SettingsInstructions, WaitTimeLines)
{
    struct Case {
        std::string line;
        int result;
        double time;
        LONG inPos;
    };
    // A variable name such as t_wait is accepted but has no value here, so the time reads 0. A
    // second argument rejects the whole line, and the 1 already seen in "1,2" is not kept.
    const Case cases[] = {
        {"    WaitTime 0.5;", parseOk, 0.5, 0},
        {"    WaitTime \\InPos,0.5;", parseOk, 0.5, 1},
        {"    WaitTime;", parseNotOk, 0.0, 0},
        {"    WaitTime t_wait;", parseOk, 0.0, 0},
        {"    WaitTime 1,2;", parseNotOk, 0.0, 0},
    };
    for (const Case& c : cases) {
        const auto waitTime = parsed<IWaitTime>("TorvoLomar.WaitTime", c.line, c.result);
        double time = -1;
        LONG inPos = -1;
        waitTime->get_Time(&time);
        waitTime->get_InPos(&inPos);
        EXPECT_EQ(time, c.time) << c.line;
        EXPECT_EQ(inPos, c.inPos) << c.line;
    }
}

TEST_F(SettingsInstructions, WorkObjectLines)
{
    struct Case {
        std::string progId;
        std::string line;
        int result;
        LONG hasRelDist;
        double relDist;
    };
    // RelDist takes its number when one is given, here 100. The bare switch and a variable name
    // both turn it on with 500, and without the switch the flag and the distance are 0.
    const Case cases[] = {
        {"TorvoLomar.WaitWObj", "    WaitWObj wobj_cnv1;", parseOk, 0, 0.0},
        {"TorvoLomar.WaitWObj", "    WaitWObj wobj_cnv1\\RelDist:=100;", parseOk, 1, 100.0},
        {"TorvoLomar.WaitWObj", "    WaitWObj wobj_cnv1\\RelDist;", parseOk, 1, 500.0},
        {"TorvoLomar.WaitWObj", "    WaitWObj wobj_cnv1\\RelDist:=d1;", parseOk, 1, 500.0},
        {"TorvoLomar.WaitWObj", "    WaitWObj wobj_cnv1,wobj2;", parseNotOk, 0, 0.0},
        {"TorvoLomar.DropWObj", "    DropWObj wobj_cnv1\\RelDist:=100;", parseOk, 0, 0.0},
        {"TorvoLomar.DropWObj", "    DropWObj;", parseNotOk, 0, 0.0},
    };
    for (const Case& c : cases) {
        // Only the parse verdict is checked for DropWObj, so the last two columns of its rows are
        // not used.
        if (c.progId == "TorvoLomar.DropWObj") {
            parsed<IDropWObj>(c.progId, c.line, c.result);
            continue;
        }
        const auto waitWObj = parsed<IWaitWObj>(c.progId, c.line, c.result);
        LONG hasRelDist = -1;
        double relDist = -1;
        waitWObj->get_HasRelDist(&hasRelDist);
        waitWObj->get_RelDist(&relDist);
        EXPECT_EQ(hasRelDist, c.hasRelDist) << c.line;
        EXPECT_EQ(relDist, c.relDist) << c.line;
    }
}

TEST_F(SettingsInstructions, AnInlineWorkObjectIsReturnedAndAWrongTypeIsRefused)
{
    const auto dropWObj = parsed<IDropWObj>("TorvoLomar.DropWObj", "    DropWObj " + inlineWObj + ";", parseOk);
    com::ComPtr<IWObjData> wobj;
    ASSERT_EQ(dropWObj->get_WObj(wobj.put()), S_OK);
    ASSERT_TRUE(wobj);
    EXPECT_EQ(valueOf(as<IData>(wobj.get()).get()), inlineWObj);
    com::ComPtr<IWObjData> again;
    dropWObj->get_WObj(again.put());
    // A second get returns the very same object, not another one built from the text.
    EXPECT_EQ(again.get(), wobj.get());

    // A tooldata object where a work object belongs, as a late-bound caller can pass it.
    const auto toolData = create<IToolData>("TorvoLomar.ToolData");
    // The cast gets the wrong object past the compiler, so the setter has to find out by itself.
    // S_FALSE is a success code, so a caller that only tests for failure does not notice the
    // refusal.
    EXPECT_EQ(dropWObj->put_WObj(reinterpret_cast<IWObjData*>(toolData.get())), S_FALSE);
    EXPECT_EQ(dropWObj->put_WObj(nullptr), E_POINTER);
}

TEST_F(SettingsInstructions, InAProgram)
{
    const auto program = loaded(dataFolder / "Settings.mod");
    const auto routine = routineOf(moduleOf(program.get(), u"Settings").get(), u"main");
    const auto before = linesOf(program.get());

    const auto accSet = as<IAccSet>(instructionAt(routine.get(), 1).get());
    ASSERT_TRUE(accSet);
    EXPECT_EQ(accSet->put_Acc(30.0), S_OK);
    // The put on AccSet succeeds but leaves every line of the program as it was, unlike the put on
    // ConfJ below.
    EXPECT_EQ(linesOf(program.get()), before);

    const auto confJ = as<IConfJ>(instructionAt(routine.get(), 2).get());
    ASSERT_TRUE(confJ);
    EXPECT_EQ(confJ->put_ConfigurationMonitor(1), S_OK);
    // Only the monitor switch is rewritten; the unknown \Foo and the comment, which has no blank
    // before it, stay.
    EXPECT_EQ(linesOf(program.get())[4], "    ConfJ \\On\\Foo;!keep");

    const auto waitWObj = as<IWaitWObj>(instructionAt(routine.get(), 3).get());
    ASSERT_TRUE(waitWObj);
    com::ComPtr<IWObjData> wobj;
    ASSERT_EQ(waitWObj->get_WObj(wobj.put()), S_OK);
    ASSERT_TRUE(wobj);
    BSTR name;
    as<IItem>(wobj.get())->get_Name(&name);
    // The name in the line resolves to a work object that carries it, even though the line holds
    // only text.
    EXPECT_EQ(utf8(name), "wobj_cnv1");
    // The setter reports success but does not turn the flag on. Putting a distance is what does,
    // as the next steps show.
    EXPECT_EQ(waitWObj->put_HasRelDist(5), S_OK);
    LONG hasRelDist = -1;
    waitWObj->get_HasRelDist(&hasRelDist);
    EXPECT_EQ(hasRelDist, 0);
    EXPECT_EQ(waitWObj->put_RelDist(50.0), S_OK);
    waitWObj->get_HasRelDist(&hasRelDist);
    EXPECT_EQ(hasRelDist, 1);

    // Taken anew because the puts above have changed the text, so the first snapshot no longer
    // fits.
    const auto beforeInsert = linesOf(program.get());
    com::ComPtr<IInstruction> inserted;
    // Index 0 places the new instruction directly under the PROC line, with the default \On form
    // as its text.
    ASSERT_EQ(routine->InsertInstruction(BSTR(u"ConfJ"), 0, inserted.put()), S_OK);
    const auto after = linesOf(program.get());
    ASSERT_EQ(after.size(), beforeInsert.size() + 1);
    EXPECT_EQ(after[2], "  PROC main()");
    EXPECT_EQ(after[3], "    ConfJ \\On;");
    // The new line sits at index 3, so the old lines from 3 on must equal the new ones from 4 on.
    EXPECT_EQ(std::vector<std::string>(after.begin() + 4, after.end()),
              std::vector<std::string>(beforeInsert.begin() + 3, beforeInsert.end()));
    LONG line = -1;
    // This instruction was fetched before the insertion, and its line number has to follow the
    // text down by one, from 3 to 4.
    accSet->get_Line(&line);
    EXPECT_EQ(line, 4);
}

} // namespace

} // namespace torvolomartest
