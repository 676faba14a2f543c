/*
 * Checks the data classes from outside, through the registered server: a declaration line is
 * parsed into an IData object and written back with GetAsLine. The type word in a line selects the
 * ProgID of the object that parses it. One table holds lines with the exact text they must come
 * back as, the other lines that must be refused. The remaining tests cover what an object keeps
 * after a refusal, values without a declaration, the LOCAL flag and very long input.
 */
#include "Shared/Testing/RegisteredServer.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

// The class a declaration's type word names, as the program's data map will give it.
std::string progIdFor(const std::string& line)
{
    // The blanks around each word make it match whole words only: " pos " is not found in "CONST
    // pose fr". The spelling "Robtarget" differs in case from the registered
    // "TorvoLomar.RobTarget", so the lookup of the ProgID has to ignore case.
    static const std::pair<const char*, const char*> types[] = {
        {" robtarget ", "Robtarget"}, {" jointtarget ", "JointTarget"}, {" pose ", "Pose"},
        {" pos ", "Pos"},           {" orient ", "Orient"},           {" confdata ", "ConfData"},
        {" robjoint ", "RobJoint"},  {" extjoint ", "ExtJoint"},       {" loaddata ", "LoadData"},
        {" tooldata ", "ToolData"},  {" wobjdata ", "WObjData"},       {" speeddata ", "SpeedData"},
        {" zonedata ", "ZoneData"},
    };
    // Tabs are replaced in a copy, so the server still receives the line with its tabs.
    std::string spaced = line;
    for (char& character : spaced) {
        if (character == '\t')
            character = ' ';
    }
    for (const auto& [word, className] : types) {
        if (spaced.find(word) != std::string::npos)
            return std::string("TorvoLomar.") + className;
    }
    // ADD_FAILURE is used because the fatal gtest macros return without a value and cannot stand
    // in a function that returns a string.
    ADD_FAILURE() << "no type in " << line;
    return {};
}

struct RoundTrip {
    const char* label;
    std::string line;
    // The full expected text, including the two blanks the writer puts in front.
    std::string written;
};

// The written form is normalized, not copied. Numbers come back with six significant digits, so
// 1234.5678 becomes 1234.57 and 9E9 becomes 9E+09; flags and LOCAL become upper case, while the
// storage word keeps its case, as in "var" and "Pers". Comments and a dimension of 1 are dropped.
const RoundTrip roundTrips[] = {
    {"robtarget with 9E9 axes", "PERS robtarget p1:=[[500,0,300],[0,0,1,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];",
     "  PERS robtarget p1:=[[500,0,300],[0,0,1,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];"},
    {"shortest robtarget (43 characters)", "VAR robtarget p0:=[[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];",
     "  VAR robtarget p0:=[[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];"},
    {"lower-case var", "var pos p:=[1,2,3];", "  var pos p:=[1,2,3];"},
    {"mixed-case Pers", "  Pers orient o:=[1,0,0,0];", "  Pers orient o:=[1,0,0,0];"},
    {"CONST and LOCAL in any case", "local CONST pose fr:=[[100,0,50],[1,0,0,0]];",
     "  LOCAL CONST pose fr:=[[100,0,50],[1,0,0,0]];"},
    {"dimension 3 is written", "LOCAL VAR pos a{3}:=[1,2,3];", "  LOCAL VAR pos a{3}:=[1,2,3];"},
    {"dimension 1 is not written", "VAR pos a{1}:=[1,2,3];", "  VAR pos a:=[1,2,3];"},
    {"tabs between the words", "\tPERS\tpos\tp:=[1,2,3];", "  PERS pos p:=[1,2,3];"},
    {"comment after the semicolon", "VAR pos p:=[1,2,3]; ! the start", "  VAR pos p:=[1,2,3];"},
    {"six significant digits", "VAR pos p:=[1234.5678,0.5,1234567];", "  VAR pos p:=[1234.57,0.5,1.23457E+06];"},
    {"small numbers in exponent form", "VAR pos p:=[0.00001,-0,1e3];", "  VAR pos p:=[1E-05,-0,1000];"},
    {"a component that is no number reads 0", "VAR pos p:=[abc,2,3];", "  VAR pos p:=[0,2,3];"},
    {"text after the last component", "VAR pos p:=[1,2,3]x];", "  VAR pos p:=[1,2,3];"},
    {"confdata", "VAR confdata c:=[-1,-2,0,1];", "  VAR confdata c:=[-1,-2,0,1];"},
    {"robjoint", "CONST robjoint rj:=[0,0,0,0,0,0];", "  CONST robjoint rj:=[0,0,0,0,0,0];"},
    {"extjoint", "VAR extjoint ej:=[9E9,1,2,3,4,5];", "  VAR extjoint ej:=[9E+09,1,2,3,4,5];"},
    {"jointtarget", "CONST jointtarget jpos10:=[[0,0,0,0,30,0],[9E9,9E9,9E9,9E9,9E9,9E9]];",
     "  CONST jointtarget jpos10:=[[0,0,0,0,30,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];"},
    {"loaddata", "PERS loaddata load1:=[5,[0,0,1],[1,0,0,0],0.1,0,0];",
     "  PERS loaddata load1:=[5,[0,0,1],[1,0,0,0],0.1,0,0];"},
    {"tooldata", "PERS tooldata tool1:=[TRUE,[[0,0,0],[1,0,0,0]],[1,[0,0,0],[1,0,0,0],0,0,0]];",
     "  PERS tooldata tool1:=[TRUE,[[0,0,0],[1,0,0,0]],[1,[0,0,0],[1,0,0,0],0,0,0]];"},
    {"tooldata flag in lower case, blanks stripped",
     "PERS tooldata t:=[false, [[0,0,0],[1,0,0,0]], [1,[0,0,0],[1,0,0,0],0,0,0]];",
     "  PERS tooldata t:=[FALSE,[[0,0,0],[1,0,0,0]],[1,[0,0,0],[1,0,0,0],0,0,0]];"},
    {"wobjdata with an empty unit name", "PERS wobjdata wobj1:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[1,2,3],[1,0,0,0]]];",
     "  PERS wobjdata wobj1:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[1,2,3],[1,0,0,0]]];"},
    {"wobjdata unit name keeps its blank and comma",
     "PERS wobjdata w:=[FALSE, TRUE, \"ROB 1,a\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];",
     "  PERS wobjdata w:=[FALSE,TRUE,\"ROB 1,a\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];"},
    {"speeddata with blanks", "VAR speeddata v1:=[1000, 500, 5000, 1000];",
     "  VAR speeddata v1:=[1000,500,5000,1000];"},
    {"zonedata", "VAR zonedata z1:=[FALSE,10,15,15,1.5,15,1.5];", "  VAR zonedata z1:=[FALSE,10,15,15,1.5,15,1.5];"},
    {"fine zonedata", "VAR zonedata fine1:=[true,0,0,0,0,0,0];", "  VAR zonedata fine1:=[TRUE,0,0,0,0,0,0];"},
};

using DeclarationRoundTrip = RegisteredServer;

// The alias above gives the shared fixture this name, so the tests are reported as
// DeclarationRoundTrip.
TEST_F(DeclarationRoundTrip, DeclarationsAreReadAndWrittenBack)
{
    for (const RoundTrip& roundTrip : roundTrips) {
        SCOPED_TRACE(roundTrip.label);
        com::ComPtr<IData> data = parsed(progIdFor(roundTrip.line), roundTrip.line);
        // Guards the dereference below. A null object ends the whole test, so the rows after it
        // are not run.
        ASSERT_TRUE(data);
        EXPECT_EQ(lineOf(data.get()), roundTrip.written);
    }
}

struct Rejected {
    const char* label;
    std::string line;
};

// Each line still holds a type word that progIdFor recognizes, so the refusal comes from the
// parser and not from a failed lookup. Blanks are judged by type: a robtarget with blanks between
// its groups is refused here, while the tooldata row above is accepted with them.
const Rejected rejectedLines[] = {
    {"no value", "VAR robtarget p1;"},
    {"commented out", "!VAR pos x:=[1,2,3];"},
    {"comment mark in the first word", "VAR!x pos p:=[1,2,3];"},
    {"TASK PERS", "TASK PERS pos p:=[1,2,3];"},
    {"blank inside the braces", "VAR pos a{ 3 }:=[1,2,3];"},
    {"brace without its end", "VAR pos a{3:=[1,2,3];"},
    {"too short", "VAR pos p:=[1,2];"},
    {"too many components", "VAR pos p:=[1,2,3,4];"},
    {"empty component", "VAR pos p:=[1,,3];"},
    {"unbalanced bracket", "VAR pos p:=[[1,2,3];"},
    {"unclosed value", "VAR pos p:=[1,2,3"},
    {"unbalanced quote", "VAR wobjdata w:=[FALSE,TRUE,\"ROB,[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];"},
    {"unit name without quotes", "VAR wobjdata w:=[FALSE,TRUE,ROB1,[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];"},
    {"blanks between the groups of a robtarget", "VAR robtarget p:=[[1,2,3], [1,0,0,0], [0,0,0,0], [0,0,0,0,0,0]];"},
    {"confdata with an empty component", "VAR confdata c:=[10,,1,0];"},
    {"zonedata with a word for its flag", "VAR zonedata z:=[fine,0,0,0,0,0,0];"},
    {"tooldata with a number for its flag", "VAR tooldata t:=[1,[[0,0,0],[1,0,0,0]],[1,[0,0,0],[1,0,0,0],0,0,0]];"},
    {"loaddata with a blank before a record", "VAR loaddata l:=[5, [0,0,0],[1,0,0,0],0,0,0];"},
};

TEST_F(DeclarationRoundTrip, LinesThatAreNoReadableDeclarationGiveParseNotOk)
{
    for (const Rejected& rejected : rejectedLines) {
        SCOPED_TRACE(rejected.label);
        parsed(progIdFor(rejected.line), rejected.line, parseNotOk);
    }
}

TEST_F(DeclarationRoundTrip, ARejectedValueStillLeavesTheDeclaration)
{
    // The value is missing, so parsing reports failure, yet the words before it have already been
    // stored and can be read.
    com::ComPtr<IData> data = parsed("TorvoLomar.RobTarget", "  LOCAL PERS robtarget p1;", parseNotOk);
    BSTR name;
    VARIANT_BOOL local = 0;
    ASSERT_EQ(data->get_Name(&name), S_OK);
    EXPECT_EQ(utf8(name), "p1");
    ASSERT_EQ(data->get_Local(&local), S_OK);
    // A LOCAL read from text gives 1, not VARIANT_TRUE, which is -1; callers should test for
    // non-zero.
    EXPECT_EQ(local, 1);
}

TEST_F(DeclarationRoundTrip, AnInlineValueHasNoLineAndANamedNewObjectWritesOnlyItsName)
{
    com::ComPtr<IData> data = parsed("TorvoLomar.Pos", "[1,2,3]");
    BSTR line;
    // Without a name there is no declaration to write. Once a name is set, the line has four
    // blanks and neither storage word nor type.
    EXPECT_EQ(data->GetAsLine(&line), E_PENDING);
    ASSERT_EQ(data->put_Name(bstr("p7")), S_OK);
    EXPECT_EQ(lineOf(data.get()), "    p7:=[1,2,3];");
}

TEST_F(DeclarationRoundTrip, LocalPutAsVariantTrueReadsMinusOneAndWritesLocal)
{
    com::ComPtr<IData> data = parsed("TorvoLomar.Pos", "VAR pos p:=[1,2,3];");
    ASSERT_EQ(data->put_Local(VARIANT_TRUE), S_OK);
    VARIANT_BOOL local = 0;
    ASSERT_EQ(data->get_Local(&local), S_OK);
    // The flag returns the value that was put, here -1, and it still writes LOCAL.
    EXPECT_EQ(local, -1);
    EXPECT_EQ(lineOf(data.get()), "  LOCAL VAR pos p:=[1,2,3];");
    ASSERT_EQ(data->put_Local(VARIANT_FALSE), S_OK);
    EXPECT_EQ(lineOf(data.get()), "  VAR pos p:=[1,2,3];");
}

TEST_F(DeclarationRoundTrip, AValueTextOfAnyLengthIsRefusedWithoutHarm)
{
    // The nesting is 200,000 brackets deep, so a parser that recursed once per bracket would risk
    // exhausting the stack.
    const std::string longValue = "VAR pos p:=[" + std::string(200000, '[') + "1,2,3];";
    parsed("TorvoLomar.Pos", longValue, parseNotOk);
    const std::string longName = "VAR robtarget " + std::string(100000, 'p') + ":=[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];";
    com::ComPtr<IData> data = parsed("TorvoLomar.RobTarget", longName);
    // A long name, unlike a long value, is accepted. The numbers are written back unchanged, so
    // the result is longer only by the two leading blanks.
    EXPECT_EQ(lineOf(data.get()).size(), longName.size() + 2);
    // The number of quotes is even, so they pair up, but the value still lacks the components of a
    // wobjdata.
    parsed("TorvoLomar.WObjData", "VAR wobjdata w:=[" + std::string(100000, '"') + "];", parseNotOk);
}

} // namespace

} // namespace torvolomartest
