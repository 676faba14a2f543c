/*
 * Feeds single source lines to model objects made by ProgID and checks the verdict, the values
 * read from the line and the text written back. The HRESULT and the verdict are separate: a line
 * that is refused still gives S_OK, and the refusal stands in the result argument. Headers and
 * footers are tried first, then moves, then the collections that hold modules and instructions,
 * and last the arrays of data. Objects are made without a program around them, so what is tested
 * is the reading and writing of each object alone.
 */
#include "Shared/Testing/RegisteredServer.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

class ModelLines : public RegisteredServer {
protected:
    // Returns the verdict together with the name the item holds afterwards. The name is read after
    // a refusal too, which lets the tables demand that a refused line leaves an empty name behind.
    template <typename I>
    std::pair<int, std::string> parse(I* item, const std::string& line)
    {
        int result = -1;
        EXPECT_EQ(item->Parse(bstr(line), &result), S_OK) << line;
        BSTR name;
        item->get_Name(&name);
        return {result, utf8(name)};
    }
};

struct LineCase {
    std::string line;
    int result;
    std::string name;
};

TEST_F(ModelLines, ModuleHeadersAndFooters)
{
    // The keyword must end at a blank but need not start the word: "XMODULE y" is a header named
    // y, while "MODULEX a" is none. A '!' before the keyword turns the line into a comment, and
    // one after the name is cut off. The attribute in brackets stays part of the name.
    const LineCase cases[] = {
        {"MODULE Main", parseOk, "Main"},
        {"module Main", parseOk, "Main"},
        {"  Module   Main  ! start", parseOk, "Main"},
        {"MODULE Main(SYSMODULE)", parseOk, "Main(SYSMODULE)"},
        {"XMODULE y", parseOk, "y"},
        {"ENDMODULE", parseFooterOk, ""},
        {"  endmodule", parseFooterOk, ""},
        {"ENDMODULE ! end", parseFooterOk, ""},
        {"! ENDMODULE", parseNotOk, ""},
        {"MODULE", parseNotOk, ""},
        {"MODULEX a", parseNotOk, ""},
        {"MODULE      ", parseNotOk, ""},
        {"! MODULE x", parseNotOk, ""},
    };
    for (const LineCase& c : cases) {
        // A new object for each row, so that a name left by an earlier row cannot make a refused
        // line look as if it had been read.
        const auto module = create<IModule>("TorvoLomar.Module");
        EXPECT_EQ(parse(module.get(), c.line), std::make_pair(c.result, c.name)) << c.line;
    }
}

TEST_F(ModelLines, RoutineHeadersAndFooters)
{
    struct RoutineCase {
        std::string line;
        int result;
        std::string name;
        LONG type;
    };
    // As with modules, the keyword may end a longer word, so "Reproc arg;" is a PROC named arg.
    // "FUNC num" is refused because num is taken as the return type and no name follows. A lone
    // ENDPROC is accepted by an object that has read no header, and its type stays undefined.
    const RoutineCase cases[] = {
        {"PROC main()", parseOk, "main", routineProc},
        {"  proc main ()", parseOk, "main", routineProc},
        {"FUNC num Distance(pos a, pos b)", parseOk, "Distance", routineFunc},
        {"FUNC num", parseNotOk, "", routineUndefined},
        {"TRAP tr_stop", parseOk, "tr_stop", routineTrap},
        {"LOCAL PROC tidy()", parseOk, "tidy", routineProc},
        {"    Reproc arg;", parseOk, "arg", routineProc},
        {"PROCX a", parseNotOk, "", routineUndefined},
        {"PROC", parseNotOk, "", routineUndefined},
        {"! PROC a", parseNotOk, "", routineUndefined},
        {"ENDPROC", parseFooterOk, "", routineUndefined},
    };
    for (const RoutineCase& c : cases) {
        const auto routine = create<IRoutine>("TorvoLomar.Routine");
        EXPECT_EQ(parse(routine.get(), c.line), std::make_pair(c.result, c.name)) << c.line;
        LONG type = -1;
        routine->get_RoutineType(&type);
        EXPECT_EQ(type, c.type) << c.line;
    }
    // The footer is judged against the type that the header gave, so this needs one object for all
    // three lines. The wrong footer does not clear the type: ENDFUNC is still accepted after
    // ENDPROC was refused.
    const auto function = create<IRoutine>("TorvoLomar.Routine");
    parse(function.get(), "FUNC num f()");
    EXPECT_EQ(parse(function.get(), "ENDPROC").first, parseWrongFooter);
    EXPECT_EQ(parse(function.get(), "  ENDFUNC").first, parseFooterOk);
}

// The text in written is compared only for accepted lines; refused rows leave it empty.
struct MoveCase {
    std::string line;
    int result;
    std::string written;
};

TEST_F(ModelLines, MoveLLinesAreReadAndWrittenBackWithWhatTheModelDoesNotHold)
{
    // A MoveL needs exactly four arguments, and a blank after a comma is enough to refuse it.
    // Commas inside brackets do not split, so [1000,500] is one argument, and \Conc belongs to the
    // first one. Any indentation comes back as four blanks; switches, their values and a trailing
    // comment come back as they were.
    const MoveCase cases[] = {
        {"MoveL p10,v100,z10,tool0;", parseOk, "    MoveL p10,v100,z10,tool0;"},
        {"MoveL p10, v100, z10, tool0;", parseNotOk, ""},
        {"MoveL p10,v100,z10;", parseNotOk, ""},
        {"MoveL p10,v100,z10,tool0,x;", parseNotOk, ""},
        {"  MoveL \\Conc,p10,v1000\\V:=1200\\T:=3,z10\\Z:=5,tool0\\WObj:=wobj0;", parseOk,
         "    MoveL \\Conc,p10,v1000\\V:=1200\\T:=3,z10\\Z:=5,tool0\\WObj:=wobj0;"},
        {"    MoveL p10,v1000\\V:=vfast,z10,tool0;", parseOk, "    MoveL p10,v1000\\V:=vfast,z10,tool0;"},
        {"    MoveL p10,v1000\\T,z10,tool0;", parseOk, "    MoveL p10,v1000\\T,z10,tool0;"},
        {"    MoveL \\ID:=id1,p10,v1000,z10,tool0\\Corr;", parseOk, "    MoveL \\ID:=id1,p10,v1000,z10,tool0\\Corr;"},
        {"    MoveL p10,v1000,z10,tool0; ! to the hook", parseOk, "    MoveL p10,v1000,z10,tool0; ! to the hook"},
        {"    MoveL p10,[1000,500,5000,1000],z10,tool0;", parseOk, "    MoveL p10,[1000,500,5000,1000],z10,tool0;"},
        {"    MoveL p10,[1000,500],z10,tool0;", parseOk, "    MoveL p10,[1000,500],z10,tool0;"},
        // A quote or bracket left open takes the ';' into the switch: written back, the line would gain a ';'.
        {"    MoveL p10,v1000,z10,tool0\\ID:=\";", parseNotOk, ""},
        {"    MoveL p10,v1000,z10,tool0\\ID:=[1;", parseNotOk, ""},
        {"    MoveL p10,v1000,z10,tool0\\ID:=\"id\"; ! \"open", parseOk,
         "    MoveL p10,v1000,z10,tool0\\ID:=\"id\"; ! \"open"},
    };
    for (const MoveCase& c : cases) {
        const auto move = create<IMoveL>("TorvoLomar.MoveL");
        int result = -1;
        EXPECT_EQ(move->Parse(bstr(c.line), &result), S_OK);
        EXPECT_EQ(result, c.result) << c.line;
        if (result != parseOk)
            continue;
        BSTR written;
        EXPECT_EQ(move->GetAsLine(&written), S_OK);
        EXPECT_EQ(utf8(written), c.written);
    }
}

TEST_F(ModelLines, MoveLSwitchValuesAndPuts)
{
    const auto move = create<IMoveL>("TorvoLomar.MoveL");
    int result = -1;
    // The values show how switch text becomes a number: fast is no number and gives 500, \T
    // without a value gives 1, and 80x gives 80 from its leading digits.
    move->Parse(bstr("    MoveL p10,v1000\\V:=fast\\T,z10\\Z:=80x,tool0;"), &result);
    ASSERT_EQ(result, parseOk);
    double value = 0;
    move->get_V(&value);
    EXPECT_EQ(value, 500.0);
    move->get_T(&value);
    EXPECT_EQ(value, 1.0);
    move->get_Z(&value);
    EXPECT_EQ(value, 80.0);
    // Putting a number replaces the text fast by 800. Setting HasT on a switch that is already
    // there adds no value to it, so \T stays bare in the line below, and 80x is untouched because
    // nothing was put to Z.
    move->put_V(800);
    move->put_HasT(VARIANT_TRUE);
    VARIANT_BOOL hasT = 0;
    move->get_HasT(&hasT);
    EXPECT_EQ(hasT, VARIANT_TRUE);
    BSTR written;
    move->GetAsLine(&written);
    EXPECT_EQ(utf8(written), "    MoveL p10,v1000\\V:=800\\T,z10\\Z:=80x,tool0;");
    // Clearing the flag takes the switch out together with its value; the other switches keep
    // their text.
    move->put_HasZ(0);
    move->GetAsLine(&written);
    EXPECT_EQ(utf8(written), "    MoveL p10,v1000\\V:=800\\T,z10,tool0;");

    // A fresh object accepts this very line, as the table above shows; the object that already
    // holds a move refuses it. Use a new object for each line.
    EXPECT_EQ(move->Parse(bstr("MoveL p10,v100,z10,tool0;"), &result), S_OK);
    EXPECT_EQ(result, parseNotOk);

    // A move that has read nothing still writes a line, with a placeholder for each of the four
    // arguments.
    const auto fresh = create<IMoveL>("TorvoLomar.MoveL");
    fresh->GetAsLine(&written);
    EXPECT_EQ(utf8(written), "    MoveL <exp>,<exp>,<exp>,<exp>;");
    // The cast only gets the pointer past the signature; the object behind it is zone data.
    // put_Speed has to find that out itself and answers S_FALSE, which SUCCEEDED would let
    // through, so the exact code is compared.
    const auto zone = parsed("TorvoLomar.ZoneData", "[FALSE,1,1,1,0.1,1,0.1]");
    EXPECT_EQ(fresh->put_Speed(reinterpret_cast<ISpeedData*>(zone.get())), S_FALSE);
    const auto speed = parsed("TorvoLomar.SpeedData", "VAR speeddata vSlow:=[10,10,10,10];");
    EXPECT_EQ(fresh->put_Speed(reinterpret_cast<ISpeedData*>(speed.get())), S_OK);
    // The speed is written by its name, vSlow, and not by its four numbers.
    fresh->GetAsLine(&written);
    EXPECT_EQ(utf8(written), "    MoveL <exp>,vSlow,<exp>,<exp>;");
}

TEST_F(ModelLines, MoveJReadsAsMoveLButWritesNoLine)
{
    const auto move = create<IMoveJ>("TorvoLomar.MoveJ");
    int result = -1;
    move->Parse(bstr("    MoveJ p10,v100,z10,tool0\\WObj:=wobj1;"), &result);
    EXPECT_EQ(result, parseOk);
    VARIANT_BOOL hasWObj = 0;
    move->get_HasWObj(&hasWObj);
    EXPECT_EQ(hasWObj, 1);
    LONG type = -1;
    move->get_MovementType(&type);
    EXPECT_EQ(type, moveJoint);
    BSTR written;
    // MoveJ can be read but has no line writer, so a caller must be ready for E_NOTIMPL here.
    EXPECT_EQ(move->GetAsLine(&written), E_NOTIMPL);
    EXPECT_EQ(move->GetItem(BSTR(), 3, BSTR(), nullptr, nullptr), E_POINTER);
}

TEST_F(ModelLines, CollectionsOrderByNameAndSelectByPositionOrExactName)
{
    const auto modules = create<IModuleCollection>("TorvoLomar.ModuleCollection");
    // Five modules go in and four stay: the second Main is answered with S_OK but does not raise
    // the count. main and Main differ in case and are both kept.
    for (const char* line : {"MODULE Main", "MODULE Calib", "MODULE alpha", "MODULE main", "MODULE Main"}) {
        const auto module = create<IModule>("TorvoLomar.Module");
        int result = -1;
        module->Parse(bstr(line), &result);
        EXPECT_EQ(modules->Add(module.get()), S_OK);
    }
    LONG count = 0;
    modules->get_Count(&count);
    EXPECT_EQ(count, 4);
    std::vector<std::string> names;
    for (LONG index = 1; index <= count; ++index) {
        com::ComPtr<IModule> module;
        EXPECT_EQ(modules->get_Item(VARIANT(index), module.put()), S_OK);
        BSTR name;
        module->get_Name(&name);
        names.push_back(utf8(name));
    }
    // The order ignores case and puts the lower-case spelling first on a tie. Comparing bytes
    // would give Calib, Main, alpha, main instead.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Calib", "main", "Main"}));
    com::ComPtr<IModule> found;
    // Lookup by name is exact in case, and a miss is S_OK with an empty pointer, so callers must
    // test the pointer as well as the HRESULT.
    EXPECT_EQ(modules->get_Item(VARIANT(BSTR(u"MAIN")), found.put()), S_OK);
    EXPECT_FALSE(found);
    EXPECT_EQ(modules->get_Item(VARIANT(BSTR(u"Main")), found.put()), S_OK);
    EXPECT_TRUE(found);
    // Positions run from 1 to the count of 4. Zero is an invalid argument, 5 is a failure, and a
    // floating-point index is refused even when its value is whole.
    EXPECT_EQ(modules->get_Item(VARIANT(LONG{0}), found.put()), E_INVALIDARG);
    EXPECT_EQ(modules->get_Item(VARIANT(LONG{5}), found.put()), E_FAIL);
    EXPECT_EQ(modules->get_Item(VARIANT(2.0), found.put()), E_INVALIDARG);

    const auto instructions = create<IInstructionCollection>("TorvoLomar.InstructionCollection");
    const auto move = create<IInstruction>("TorvoLomar.MoveL");
    // Insertion positions run from 1 to the count plus one: 1 is the only place in an empty
    // collection, and with one entry 3 is already too far. Delete needs an entry at the position,
    // so 2 fails.
    EXPECT_EQ(instructions->InsertBefore(move.get(), 0), E_PENDING);
    EXPECT_EQ(instructions->InsertBefore(move.get(), 1), S_OK);
    EXPECT_EQ(instructions->InsertBefore(move.get(), 3), E_PENDING);
    EXPECT_EQ(instructions->Delete(2), E_PENDING);
    com::ComPtr<IInstruction> item;
    EXPECT_EQ(instructions->get_Item(VARIANT(BSTR(u"1")), item.put()), E_INVALIDARG);
    const auto other = create<IInstruction>("TorvoLomar.MoveJ");
    other->put_Line(7);
    EXPECT_EQ(instructions->_Delete(other.get()), S_FALSE);
    other->put_Line(-1);
    EXPECT_EQ(instructions->_Delete(other.get()), S_OK);
    instructions->get_Count(&count);
    EXPECT_EQ(count, 0);
}

TEST_F(ModelLines, DataArraysReadTheirElements)
{
    struct ArrayCase {
        std::string line;
        int result;
        LONG count;
    };
    // The size in braces must agree with the number of elements, and an empty element is refused.
    // A refused array need not be empty: {3} with two values ends with a count of 1.
    const ArrayCase cases[] = {
        {"PERS robtarget pp{2}:=[[[1,2,3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],"
         "[[4,5,6],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]];",
         parseOk, 2},
        {"VAR pos q{2}:=[[],[]];", parseNotOk, 0},
        {"VAR pos q{3}:=[[1,2,3],[4,5,6]];", parseNotOk, 1},
        {"VAR pos q{1}:=[[1,2,3],[4,5,6]];", parseNotOk, 0},
        {"VAR pos q{2}:=[[1,2,3],[4,5,6];", parseNotOk, 0},
    };
    for (const ArrayCase& c : cases) {
        const auto array = create<IDataArray>("TorvoLomar.DataArray");
        const bool robtarget = c.line.find("robtarget") != std::string::npos;
        // The line alone does not tell the array which class reads its elements, so type name and
        // ProgID are set before Parse.
        array->SetDataTypeName(BSTR(robtarget ? u"robtarget" : u"pos"));
        array->SetDataProgId(BSTR(robtarget ? u"TorvoLomar.Robtarget" : u"TorvoLomar.Pos"));
        int result = -1;
        EXPECT_EQ(array->Parse(bstr(c.line), &result), S_OK);
        EXPECT_EQ(result, c.result) << c.line;
        LONG count = -1;
        array->get_Count(&count);
        EXPECT_EQ(count, c.count) << c.line;
        if (result == parseOk) {
            BSTR line;
            EXPECT_EQ(array->GetAsLine(&line), S_OK);
            // The line comes back with two blanks in front and is otherwise unchanged, down to the
            // 9E+09 spelling.
            EXPECT_EQ(utf8(line), "  " + c.line);
        }
    }
    const auto untyped = create<IDataArray>("TorvoLomar.DataArray");
    BSTR typeName;
    EXPECT_EQ(untyped->get_TypeName(&typeName), E_PENDING);
}

} // namespace

} // namespace torvolomartest
