/*
 * Pins how a line of program text is cut into an instruction word, positional arguments and
 * backslash switches. The table test runs whole lines through SplitInstructionArguments, with a
 * fresh result object for each, and compares every part of the result. The second test calls the
 * word reader GetNextWord directly at chosen positions.
 */
#include "Shared/ObjectModel/ArgumentSplitter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using kvshared::ArgumentSplitter;
using kvshared::SplitArguments;

struct SplitCase {
    std::u16string line;
    // No value means that the splitter must return false and leave the caller's instruction text
    // as it was.
    std::optional<std::u16string> instruction;
    std::vector<std::u16string> arguments;
    std::vector<std::u16string> switches;
    // Runs parallel to switches: a switch without a value still has an empty entry here, so \On
    // gives "On" and "", while \WObj:=wobj1 gives "WObj" and "wobj1".
    std::vector<std::u16string> switchValues;
};

TEST(ArgumentSplitter, LinesSplitIntoWordArgumentsAndSwitches)
{
    // Text in brackets or quotes stays one argument, commas and semicolons included. Where a list
    // cannot be continued, the arguments read so far are kept: "50, 100" yields just 50.
    const SplitCase cases[] = {
        {u"    AccSet 50,100;", u"AccSet", {u"50", u"100"}, {}, {}},
        {u"    AccSet 50, 100;", u"AccSet", {u"50"}, {}, {}},
        {u"    ConfJ \\On;", u"ConfJ", {}, {u"On"}, {u""}},
        {u"    WaitTime \\InPos,0.5;", u"WaitTime", {u"0.5"}, {u"InPos"}, {u""}},
        {u"    MoveL p10,v100,z10,tool0\\WObj:=wobj1;", u"MoveL", {u"p10", u"v100", u"z10", u"tool0"}, {u"WObj"},
         {u"wobj1"}},
        {u"    MoveL [[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]],v100,z10,tool0;", u"MoveL",
         {u"[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]", u"v100", u"z10", u"tool0"}, {}, {}},
        {u"    TPWrite \"a, b; c\",x;", u"TPWrite", {u"\"a, b; c\"", u"x"}, {}, {}},
        {u"    WaitTime 5", u"WaitTime", {}, {}, {}},
        {u"    WaitTime 10", u"WaitTime", {u"10"}, {}, {}},
        {u"    MoveL Offs(p10,0,0,10),v100,z10,tool0;", u"MoveL", {u"Offs"}, {}, {}},
        {u"    MoveL p10,v100\\T:5,z10;", u"MoveL", {u"p10", u"v100"}, {}, {}},
        {u"    MoveL p10,v100\\V:= 100,z10;", u"MoveL", {u"p10", u"v100"}, {}, {}},
        {u"    AccSet 50,100; AccSet 1,1;", u"AccSet", {u"50", u"100"}, {}, {}},
        {u"    AccSet 50,100 ! comment, 3", u"AccSet", {u"50", u"100"}, {}, {}},
        {u"    MoveL [[1,2,3,p10,v100;", u"MoveL", {u"[[1,2,3,p10,v100;"}, {}, {}},
        {u"    TPWrite \"unclosed, text;", u"TPWrite", {u"\"unclosed, text;"}, {}, {}},
        {u"      ", std::nullopt, {}, {}, {}},
        {u"", std::nullopt, {}, {}, {}},
    };
    for (const SplitCase& c : cases) {
        // Narrows each character by itself, which is enough because the lines are plain ASCII.
        const std::string title(c.line.begin(), c.line.end());
        SplitArguments split;
        split.instruction = u"untouched";
        const bool hasWord = ArgumentSplitter::SplitInstructionArguments(c.line, split);
        EXPECT_EQ(hasWord, c.instruction.has_value()) << title;
        EXPECT_EQ(split.instruction, c.instruction.value_or(u"untouched")) << title;
        EXPECT_EQ(split.arguments, c.arguments) << title;
        EXPECT_EQ(split.switches, c.switches) << title;
        EXPECT_EQ(split.switchValues, c.switchValues) << title;
    }
}

TEST(ArgumentSplitter, TheWordReaderStopsAtDelimitersOutsideBracketsAndQuotes)
{
    // Starts non-empty so that the check below proves that a failed read clears the word; the
    // position stays on the comma.
    std::u16string word = u"x";
    std::size_t position = 1;
    EXPECT_FALSE(ArgumentSplitter::GetNextWord(u"a,b", position, word));
    EXPECT_EQ(word, u"");
    EXPECT_EQ(position, 1u);
    position = 0;
    EXPECT_TRUE(ArgumentSplitter::GetNextWord(u"[1, 2],x", position, word));
    EXPECT_EQ(word, u"[1, 2]");
    position = 0;
    EXPECT_TRUE(ArgumentSplitter::GetNextWord(u"\"a b\";", position, word));
    EXPECT_EQ(word, u"\"a b\"");
    position = 0;
    EXPECT_TRUE(ArgumentSplitter::GetNextWord(u"x:=5", position, word));
    EXPECT_EQ(word, u"x");
}

} // namespace
