/*
 * Checks how the argument text of an instruction is split into positional and optional arguments,
 * and how move instructions build on that split. Parse fills a CLomarParameters from a start
 * offset; the positional arguments and the optional ones, each with a name, value and slot, are
 * then read by index or name and changed through setters. The later tests go through ParseString
 * of CLomar_MoveL and CLomar_PaintL, which adds the checks on keyword and argument count. Where
 * arguments are changed, an expected list is changed in step and compared as a whole, so damage to
 * a neighbouring argument shows as well.
 */
#include "Shared/LomarModel/CLomarParameters.h"
#include "Shared/LomarModel/CLomar_MoveL.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/LomarParseResult.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelvane;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// One argument text with the lists it must give. The optional list pairs names with values, and a
// switch such as \Conc has an empty value.
struct TokenizerCase {
    std::string text;
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> optional;
};

// Reads through the count and index functions, so a wrong count shows up as a list of the wrong
// length.
std::vector<std::string> Positionals(const CLomarParameters& parameters)
{
    std::vector<std::string> list;
    for (int index = 0; index < parameters.GetPositionalCount(); ++index)
        list.push_back(parameters.GetPositional(index));
    return list;
}

std::vector<std::pair<std::string, std::string>> Optionals(const CLomarParameters& parameters)
{
    std::vector<std::pair<std::string, std::string>> list;
    for (int index = 0; index < parameters.GetOptionalCount(); ++index)
        list.emplace_back(parameters.GetOptionalName(index), parameters.GetOptionalValue(index));
    return list;
}

// Written without blanks because the tokenizer drops blanks outside strings; a case below passes
// the same record with a blank inside and must give this text.
const std::string kInline = "[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]";

} // namespace

TEST(LomarArgumentTokenizer, SplitsArgumentTextsIntoTheirLists)
{
    // A comma or backslash separates only outside strings, brackets and calls, so the \Rz inside
    // RelTool stays part of the first argument. Empty arguments are dropped: p10,,z80,tool0 gives
    // three. Reading ends at a semicolon outside a string; without one, the text behind the
    // arguments joins the last of them.
    const std::vector<TokenizerCase> cases = {
        {"p10, v500, z80, tool0", {"p10", "v500", "z80", "tool0"}, {}},
        {"\\Conc,p10,v500\\V:=1000,z80,tool0\\WObj:=wobj1\\Corr",
         {"p10", "v500", "z80", "tool0"},
         {{"Conc", ""}, {"V", "1000"}, {"WObj", "wobj1"}, {"Corr", ""}}},
        {"[[1,2,3], [1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]],v500,z80,tool0",
         {kInline, "v500", "z80", "tool0"},
         {}},
        {"p10,,z80,tool0", {"p10", "z80", "tool0"}, {}},
        {"p10,v500,z80,tool0; ! not read, \\X:=1", {"p10", "v500", "z80", "tool0"}, {}},
        {"p10,v500,z80,tool0 ! approach", {"p10", "v500", "z80", "tool0!approach"}, {}},
        {"\"a,b\",1", {"\"a,b\"", "1"}, {}},
        {"\"a; b\\c:=[(\",x;", {"\"a; b\\c:=[(\"", "x"}, {}},
        {"Offs(p10,0,0,10),v800,z0,tool0\\WObj:=wobj1", {"Offs(p10,0,0,10)", "v800", "z0", "tool0"}, {{"WObj", "wobj1"}}},
        {"RelTool(p10, 0, 0, -100\\Rz:=45),v100,fine,tool0", {"RelTool(p10, 0, 0, -100\\Rz:=45)", "v100", "fine", "tool0"}, {}},
        {"Offs(RelTool(p10,0,0,1),0,Abs(x),StrLen(\")\")),v1,z1,t1",
         {"Offs(RelTool(p10,0,0,1),0,Abs(x),StrLen(\")\"))", "v1", "z1", "t1"}, {}},
        // ":=" without a value still pairs the name with an (empty) value.
        {"p10\\V:=,z80\\Z:=5", {"p10", "z80"}, {{"V", ""}, {"Z", "5"}}},
    };
    for (const TokenizerCase& item : cases) {
        CLomarParameters parameters;
        EXPECT_EQ(parameters.Parse(item.text, 0), CLomarParameters::kRead) << item.text;
        EXPECT_THAT(Positionals(parameters), ElementsAreArray(item.positional)) << item.text;
        EXPECT_THAT(Optionals(parameters), ElementsAreArray(item.optional)) << item.text;
    }
}

// Each of these would be written back as another line than it is.
TEST(LomarArgumentTokenizer, ArgumentsThatDoNotCloseOrHaveNoNameAreRefused)
{
    // Closing brackets are checked as they come, not just by their number: p10],[v1 has one of
    // each but closes before it opens. The other cases leave a bracket, call or string open, give
    // a backslash or := without a name, or put a second := into one argument.
    for (const char* text : {"p20, v300, z5, gun1\\E1:=[0,123.5;", "3 \\:X:=1200;", "3\\,4;", "Offs(p10,0,v1,z1,t1;",
                             "\"open,v1,z1,t1;", "p10,v1]],z1,t1;", "p10,v1,z1,t1\\", "p10],[v1,z1,t1;",
                             "p10),v1,z1,t1;", ":=p10,v1;", "p10\\V:=9:=1,z1;"}) {
        CLomarParameters parameters;
        EXPECT_EQ(parameters.Parse(text, 0), CLomarParameters::kUnreadable) << text;
    }
}

TEST(LomarArgumentTokenizer, OptionalLookupsAndChanges)
{
    CLomarParameters parameters;
    // The offset 6 skips the keyword and its blank, so reading begins at \Corr.
    parameters.Parse("MoveL \\Corr,p10,v500\\v:=1000,z80,[1,2]\\Corr", 6);
    // A switch has no value to return, so its name comes back in the spelling of the query: corr,
    // although the line says Corr. An absent name such as T gives an empty text, which keeps the
    // two apart.
    EXPECT_EQ(parameters.GetOptional("corr"), "corr");
    EXPECT_EQ(parameters.GetOptional("V"), "1000");
    EXPECT_EQ(parameters.GetOptional("T"), "");
    EXPECT_EQ(parameters.IsPositionalRecord(3), 1);
    EXPECT_EQ(parameters.IsPositionalRecord(0), 0);
    EXPECT_EQ(parameters.GetPositional(9), "");
    EXPECT_EQ(parameters.SetPositional(9, "x"), -1);

    // V matches the v of the line and its value is replaced, whereas WObj is not there yet and is
    // added behind the others.
    EXPECT_EQ(parameters.SetOptional("V", "2000"), 0);
    EXPECT_EQ(parameters.GetOptional("V"), "2000");
    EXPECT_EQ(parameters.SetOptional("WObj", "[FALSE]"), 0);
    EXPECT_EQ(parameters.IsOptionalRecord("wobj"), 1);
    // Setting an empty value removes the argument. Doing so for a name that is absent also returns
    // 0 and adds nothing.
    EXPECT_EQ(parameters.SetOptional("V", ""), 0);
    EXPECT_EQ(parameters.SetOptional("Missing", ""), 0);
    using Entry = std::pair<std::string, std::string>;
    // The switch given twice in the line is kept twice.
    EXPECT_THAT(Optionals(parameters), ElementsAre(Entry{"Corr", ""}, Entry{"Corr", ""}, Entry{"WObj", "[FALSE]"}));
}

// Arguments of every length keep their texts and their order when read, set (also across the length
// that needs a longer mark) and added; an index out of range reads as nothing and sets nothing.
TEST(LomarArgumentTokenizer, PositionalArgumentsOfAnyLengthKeepTextAndOrder)
{
    // The run of 300 digits makes this a single argument of more than 300 characters, with commas
    // inside its brackets that must not split it.
    const std::string inlineTarget = "[[" + std::string(300, '1') + ",0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]";
    CLomarParameters parameters;
    ASSERT_EQ(parameters.Parse("p1," + inlineTarget + ",,v500,z10;", 0), CLomarParameters::kRead);
    // The empty argument between the two commas is not counted, so v500 has index 2.
    std::vector<std::string> expected = {"p1", inlineTarget, "v500", "z10"};
    // An ASSERT inside the lambda leaves only the lambda, so a wrong count skips the comparison by
    // index while the test goes on with its next step.
    const auto expectPositional = [&parameters, &expected](const char* step) {
        ASSERT_EQ(parameters.GetPositionalCount(), static_cast<int>(expected.size())) << step;
        for (int index = 0; index < parameters.GetPositionalCount(); ++index)
            EXPECT_EQ(parameters.GetPositional(index), expected[static_cast<std::size_t>(index)]) << step << index;
        EXPECT_EQ(parameters.GetPositional(-1), "");
        EXPECT_EQ(parameters.GetPositional(parameters.GetPositionalCount()), "");
    };
    expectPositional("read");
    EXPECT_EQ(parameters.IsPositionalRecord(1), 1);
    EXPECT_EQ(parameters.IsPositionalRecord(0), 0);

    const std::string longName(254, 'n');
    // The lengths go from 254 to 255, then down to two and to none, and up to more than 700, so
    // the arguments behind are moved in both directions. An empty text set here keeps its index,
    // although Parse drops an empty argument.
    for (const std::string& text : {longName, longName + "m", std::string("v1"), std::string(), inlineTarget + inlineTarget}) {
        EXPECT_EQ(parameters.SetPositional(2, text), 0);
        expected[2] = text;
        expectPositional("set");
    }
    // Four arguments have the indices 0 to 3. Setting does not extend the list; that takes
    // AddPositional.
    EXPECT_EQ(parameters.SetPositional(4, "x"), -1);
    parameters.AddPositional(std::string(255, 'a'));
    expected.push_back(std::string(255, 'a'));
    expectPositional("added");
    parameters.RemoveAll();
    expected.clear();
    expectPositional("removed");
}

// Optional arguments, short and long, keep their names, values and slots while the positional arguments before
// and between them change length, are added, and while other optional arguments change or go.
TEST(LomarArgumentTokenizer, OptionalArgumentsKeepTheirPlaceWhilePositionalOnesChange)
{
    const std::string longValue(300, 'w');
    CLomarParameters parameters;
    ASSERT_EQ(parameters.Parse("\\Conc,p1,v500\\V:=" + longValue + ",z10,tool0\\WObj:=wobj1;", 0), CLomarParameters::kRead);
    // The slot is the number of positional arguments in front of the optional one: \Conc stands
    // before the first and has 0, \V follows p1 and v500 and has 2, \WObj follows all four and has
    // 4.
    struct Optional {
        std::string name;
        std::string value;
        int slot;
    };
    std::vector<Optional> expected = {{"Conc", "", 0}, {"V", longValue, 2}, {"WObj", "wobj1", 4}};
    std::vector<std::string> positional = {"p1", "v500", "z10", "tool0"};
    // Both expected lists are captured by reference, so every call compares with their state at
    // that step.
    const auto expectArguments = [&](const std::string& step) {
        EXPECT_EQ(Positionals(parameters), positional) << step;
        ASSERT_EQ(parameters.GetOptionalCount(), static_cast<int>(expected.size())) << step;
        for (int index = 0; index < parameters.GetOptionalCount(); ++index) {
            const Optional& optional = expected[static_cast<std::size_t>(index)];
            EXPECT_EQ(parameters.GetOptionalName(index), optional.name) << step << index;
            EXPECT_EQ(parameters.GetOptionalValue(index), optional.value) << step << index;
            EXPECT_EQ(parameters.GetOptionalSlot(index), optional.slot) << step << index;
        }
    };
    expectArguments("read");
    // Index 1 lies in front of \V and \WObj, so each change of its length moves their texts, while
    // names, values and slots must stay as they were.
    for (const std::string& speed : {std::string(260, 'v'), std::string("v1"), std::string()}) {
        ASSERT_EQ(parameters.SetPositional(1, speed), 0);
        positional[1] = speed;
        expectArguments("speed " + std::to_string(speed.size()));
    }
    // The new argument becomes the fifth, and \WObj keeps slot 4, which leaves it ahead of the new
    // one.
    parameters.AddPositional("\"extra\"");
    positional.push_back("\"extra\"");
    expectArguments("added");
    parameters.SetOptional("V", "");
    expected.erase(expected.begin() + 1);
    expectArguments("V removed");
    // An existing argument keeps its slot when its value grows. Z is new and goes behind all
    // positional arguments, of which there are now five, hence slot 5.
    parameters.SetOptional("WObj", longValue);
    expected.back().value = longValue;
    parameters.SetOptional("Z", "5");
    expected.push_back({"Z", "5", 5});
    expectArguments("WObj and Z set");
    ASSERT_EQ(parameters.SetPositional(4, "x"), 0);
    positional[4] = "x";
    expectArguments("last set");
}

// The result codes separate a line of another kind from one of this kind with faulty arguments.
// The keyword must be the first whole word, in any case, with arguments behind it; a second MoveL
// later in the line does not count. As empty arguments are dropped, p10,,z80,tool0 has three and
// fails on the count.
TEST(LomarInstructionBase, KeywordPlacementAndArgumentCount)
{
    const std::vector<std::pair<std::string, int>> lines = {
        {"    MoveL p10, v500, z80, tool0;", LomarParseResult::kRead},
        {"\tmovel p10,v500,z80,tool0", LomarParseResult::kRead},
        {"MoveL p10,v500,z80;", LomarParseResult::kWrongArgumentCount},
        {"MoveL p10,,z80,tool0;", LomarParseResult::kWrongArgumentCount},
        {"! MoveL p10,v500,z80,tool0;", LomarParseResult::kNotThisKind},
        {"xMoveL p10,v500,z80,tool0; MoveL p10,v500,z80,tool0;", LomarParseResult::kNotThisKind},
        {"MoveLx p10,v500,z80,tool0;", LomarParseResult::kNotThisKind},
        {"MoveL", LomarParseResult::kNotThisKind},
        {"MoveL Offs(p10,0,v500,z80,tool0;", LomarParseResult::kArgumentsUnreadable},
    };
    for (const auto& [line, result] : lines) {
        CLomar_MoveL move;
        EXPECT_EQ(move.ParseString(line), result) << line;
    }
    // The keyword of one instruction may begin with that of another, so a match on the first
    // letters alone would take PaintLCSync for PaintL.
    CLomar_PaintL paint;
    EXPECT_EQ(paint.ParseString("PaintLCSync p10,v800,z10,tGun;"), LomarParseResult::kNotThisKind);
    EXPECT_EQ(paint.ParseString("PaintL p10,v800,z10,tGun;"), LomarParseResult::kRead);
}

TEST(LomarInstructionBase, ArgumentsAreTakenWithoutBlanksAndAfterTheSemicolonNothingIsRead)
{
    CLomar_MoveL move;
    // The \WObj stands in the comment behind the semicolon, so the work object must stay empty.
    ASSERT_EQ(move.ParseString("  MoveL  p10 , v500 , z80 , tool0 ; ! \\WObj:=wobj1"), LomarParseResult::kRead);
    EXPECT_EQ(move.GetToPointText(), "p10");
    EXPECT_EQ(move.GetTool(), "tool0");
    EXPECT_EQ(move.GetWObj(), "");
    // Format builds the line from the arguments and returns it without indent, blanks, semicolon
    // or comment.
    EXPECT_EQ(move.Format(), "MoveL p10,v500,z80,tool0");
}

// The fields of a move as its line gives them, for the lines whose boundaries are easiest to get wrong: strings
// that hold commas and semicolons, nested brackets and calls, switches beside valued options, a CR left at the end
// of a line and Latin-1 letters in names and strings.
TEST(LomarInstructionBase, MoveFieldsStopAtTheirArgumentBoundaries)
{
    // The expected fields of one line; trailing is whatever follows the semicolon, unchanged.
    struct MoveCase {
        std::string line;
        std::string toPoint;
        std::string speed;
        std::string zone;
        std::string tool;
        std::string wobj;
        std::string conc;
        std::string trailing;
    };
    // A CR behind the semicolon belongs to the trailing text, but without a semicolon it stays on
    // the tool name. The Latin-1 letters have codes above 127, which are negative where char is
    // signed, so code that classifies characters must cope with them. The \V and \Z values do not
    // become part of the speed and zone.
    const std::vector<MoveCase> cases = {
        {"\tMoveL p10,v500,z80,tool0;", "p10", "v500", "z80", "tool0", "", "", ""},
        {"MoveL \\Conc,p10,v500\\V:=1000,z80\\Z:=5,tool0\\WObj:=wobj1\\Corr;", "p10", "v500", "z80", "tool0", "wobj1",
         "Conc", ""},
        {"MoveL Offs(RelTool(p1,0,0,-100\\Rz:=45),0,StrLen(\"a,b;c\"),[1,2]),v800,z0,tool0;",
         "Offs(RelTool(p1,0,0,-100\\Rz:=45),0,StrLen(\"a,b;c\"),[1,2])", "v800", "z0", "tool0", "", "", ""},
        {"MoveL " + kInline + ",v100,fine,tool0\\WObj:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];",
         kInline, "v100", "fine", "tool0", "[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]]", "", ""},
        {"MoveL p10,v500,z80,tool0;\r", "p10", "v500", "z80", "tool0", "", "", "\r"},
        {"MoveL p10,v500,z80,tool0\r", "p10", "v500", "z80", "tool0\r", "", "", ""},
        {"MoveL p\xe4\xdf,v\xfc,z80,t\xf6; ! D\xfcse", "p\xe4\xdf", "v\xfc", "z80", "t\xf6", "", "", " ! D\xfcse"},
        {"MoveL pLongerThanTheStringItself1,vLongerThanTheStringItself,zLongerThanTheStringItself,"
         "toolLongerThanTheStringItself\\WObj:=wobjLongerThanTheStringItself;",
         "pLongerThanTheStringItself1", "vLongerThanTheStringItself", "zLongerThanTheStringItself",
         "toolLongerThanTheStringItself", "wobjLongerThanTheStringItself", "", ""},
    };
    for (const MoveCase& item : cases) {
        // A new move for each line, so that a work object or \Conc from one case cannot show up in
        // the next.
        CLomar_MoveL move;
        ASSERT_EQ(move.ParseString(item.line), LomarParseResult::kRead) << item.line;
        EXPECT_EQ(move.GetToPointText(), item.toPoint) << item.line;
        EXPECT_EQ(move.GetSpeed(), item.speed) << item.line;
        EXPECT_EQ(move.GetZone(), item.zone) << item.line;
        EXPECT_EQ(move.GetTool(), item.tool) << item.line;
        EXPECT_EQ(move.GetWObj(), item.wobj) << item.line;
        EXPECT_EQ(move.GetConc(), item.conc) << item.line;
        EXPECT_EQ(move.GetTrailingText(), item.trailing) << item.line;
    }
}
