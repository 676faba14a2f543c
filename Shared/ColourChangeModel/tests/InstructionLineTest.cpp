/*
 * Checks how an instruction line is recognised by its name and how the rest is split into
 * positional and optional arguments. The first two tests go through ParseString of the instruction
 * base class, the others feed CLomarParameters directly. Both report 0 for a text they accept.
 */
#include "ModelText.h"
#include "Shared/ColourChangeModel/CLomarParameters.h"
#include "Shared/ColourChangeModel/CLomar_Instruction.h"

#include <gtest/gtest.h>

namespace kvcolourchange_testing {
namespace {

using kvcolourchange::CLomar_Instruction;
using kvcolourchange::CLomarParameters;

// Leaves ParseString as inherited, so the base class can be tried with any name and argument
// count.
class TestInstruction : public CLomar_Instruction {
public:
    TestInstruction(std::u16string_view name, int count) : CLomar_Instruction(0x8000, name, count) {}
    std::u16string Format() override { return {}; }
};

TEST(InstructionLine, TheNameMustStandAsAWordBeforeAnyComment)
{
    // A blank or a backslash ends the name, a semicolon does not. Arguments stop at the semicolon,
    // so "a,b,c; d,e" still counts three. A wrong count gives -3 for "aa,bb", but the single "a"
    // gives -1, so callers cannot take -1 to mean only a missing name.
    const std::pair<std::u16string, int> cases[] = {
        {u"MoveTo a,b,c", 0},
        {u"  moveto a,b,c;", 0},
        {u"MoveTo\\X,a,b,c", 0},
        {u"! MoveTo a,b,c", -1},
        {u"x := 1; ! MoveTo a,b,c", -1},
        {u"MoveTo;a,b,c", -1},
        {u"MoveTox a,b,c", -1},
        {u"XMoveTo a,b,c", -1},
        {u"MoveTo aa,bb", -3},
        {u"MoveTo a,b,c,d", -3},
        {u"MoveTo a,b,c; d,e", 0},
        {u"MoveTo a", -1},
    };
    for (const auto& [line, result] : cases) {
        TestInstruction instruction(u"MoveTo", 3);
        EXPECT_EQ(instruction.ParseString(line), result) << Utf8(line);
    }
}

TEST(InstructionLine, AnyCountAndANameTakenFromTheLine)
{
    // A count of -1 accepts whatever number of arguments the line has.
    TestInstruction any(u"MoveTo", -1);
    EXPECT_EQ(any.ParseString(u"MoveTo a"), 0);
    EXPECT_EQ(any.GetArguments().GetPositionalCount(), 1);

    TestInstruction fromLine(CLomar_Instruction::nameFromLine, -1);
    EXPECT_EQ(fromLine.ParseString(u"  MyCall\\On;"), 0);
    EXPECT_EQ(Utf8(fromLine.GetName()), "MyCall");
    // Asked for in lower case but answered as the line spells it, since a switch at the end of the
    // line holds its own name as its value.
    EXPECT_EQ(Utf8(fromLine.GetArguments().GetOptionalArgument(u"on")), "On");
}

TEST(InstructionLine, ArgumentsSplitIntoPositionalAndOptional)
{
    struct Case {
        std::u16string text;
        std::vector<std::string> positional;
        std::vector<std::string> names;
        std::vector<std::string> values;
    };
    // Blanks vanish even inside quotes, so "do A" becomes "doA". Commas within brackets do not
    // split, surplus closing brackets do not prevent a later split, and an empty argument is left
    // out: "a,,b" gives two.
    const Case cases[] = {
        {u"\"do A\", 1 ,0.5\\Wait;", {"\"doA\"", "1", "0.5"}, {"Wait"}, {"Wait"}},
        {u"a\\Wait,b", {"a", "b"}, {"Wait"}, {""}},
        {u"a\\Wait\\Reset", {"a"}, {"Wait", "Reset"}, {"", "Reset"}},
        {u"[1,2,[3,4]],b", {"[1,2,[3,4]]", "b"}, {}, {}},
        {u"a\\T:=5,b", {"a", "b"}, {"T"}, {"5"}},
        {u"a\\T:=,b\\W", {"a", "b"}, {"T", "W"}, {"W"}},
        {u"a,,b", {"a", "b"}, {}, {}},
        {u"a]]],b", {"a]]]", "b"}, {}, {}},
        {u"", {}, {}, {}},
    };
    for (const Case& c : cases) {
        CLomarParameters arguments;
        EXPECT_EQ(arguments.Parse(0, c.text), 0);
        std::vector<std::string> positional, names, values;
        for (int i = 0; i < arguments.GetPositionalCount(); ++i)
            positional.push_back(Utf8(arguments.GetPositional(i)));
        // An empty name marks the end of the optional arguments.
        for (int i = 0; !arguments.GetOptionalName(i).empty(); ++i)
            names.push_back(Utf8(arguments.GetOptionalName(i)));
        for (int i = 0; i < static_cast<int>(c.values.size()); ++i)
            values.push_back(Utf8(arguments.GetValue(i)));
        EXPECT_EQ(positional, c.positional) << Utf8(c.text);
        EXPECT_EQ(names, c.names) << Utf8(c.text);
        EXPECT_EQ(values, c.values) << Utf8(c.text);
    }
}

TEST(InstructionLine, SwitchesAnswerTheirNameAndMissingOnesNothing)
{
    CLomarParameters arguments;
    arguments.Parse(0, u"a\\Wait,b\\Reset");
    // This switch is not the last on its line and has an empty value, so the answer is the name in
    // the spelling of the question.
    EXPECT_EQ(Utf8(arguments.GetOptionalArgument(u"WAIT")), "WAIT");
    EXPECT_EQ(Utf8(arguments.GetOptionalArgument(u"Reset")), "Reset");
    // Empty text is how a caller tells a missing switch from one that is present.
    EXPECT_EQ(Utf8(arguments.GetOptionalArgument(u"Other")), "");
    // An index past the last argument gives an empty text too.
    EXPECT_EQ(Utf8(arguments.GetPositional(7)), "");
}

} // namespace
} // namespace kvcolourchange_testing
