/*
 * Runs whole texts through ParseAll and compares the resulting model, written by DescribeModel,
 * with the expected text. VectorLineSource holds the lines, does the parsing and records the
 * notifications and progress values that the tests read afterwards. One test feeds single lines to
 * ParseLine instead, to pin down which item a line makes before blocks come into play. The last
 * two tests cover a host whose text is gone and a model that is switched off.
 */
#include "ModelText.h"
#include "VectorLineSource.h"

#include <gtest/gtest.h>

namespace kvcolourchange_testing {
namespace {

// Parses the lines in a fresh host and returns the model as text, so each case starts from an
// empty model.
std::string parsed(std::vector<std::u16string> lines)
{
    VectorLineSource host(std::move(lines));
    host.ParseAll(0);
    return DescribeModel(host.GetProgram());
}

// What one line makes: kind, name, and the line it takes as header (first) or end (last).
TEST(ParseAll, EachLineMakesAtMostOneItem)
{
    struct Case {
        std::u16string text;
        std::string item;
    };
    // The expected names show two rules: module names are stored in capitals (cc_Test becomes
    // CC_TEST) while routine names keep their case. A keyword counts only as a whole word, hence
    // none for MODULEX and ENDPROCx, and MODULE without a name makes no item either.
    const Case cases[] = {
        {u"MODULE cc_Test", "module CC_TEST first"},
        {u"  LOCAL PROC Main()", "routine Main first"},
        {u"FUNC num Calc(num a)", "routine Calc first"},
        {u"\tTRAP t", "routine t first"},
        {u"ENDMODULE", "module  last"},
        {u"ENDPROC ! done", "routine  last"},
        {u"  SetTMSignal \"doA\",1,0.5;", "instruction SetTMSignal"},
        {u"MODULE", "none"},
        {u"MODULEX y", "none"},
        {u"! PROC x", "none"},
        {u"ENDPROCx", "none"},
        {u"SetDO doA,1;", "none"},
        {u"IF x THEN", "none"},
        {u"   \t ", "none"},
        {u"", "none"},
    };
    VectorLineSource host;
    for (const Case& c : cases) {
        // The line number 4 is a probe: a header reports it through GetLine, an item made from an
        // end line does not, and that tells first from last below.
        const std::unique_ptr<kvcolourchange::CLomar_Item> item = host.ParseLine(c.text, 4);
        std::string made = "none";
        if (item != nullptr && item->IsInstruction())
            made = "instruction " + Utf8(item->GetName());
        else if (item != nullptr)
            made = std::string(item->IsModule() ? "module " : "routine ") + Utf8(item->GetName()) +
                   (item->GetLine() == 4 ? " first" : " last");
        EXPECT_EQ(made, c.item) << Utf8(c.text);
    }
}

TEST(ParseAll, TheSixLineTextGivesOneModuleOneRoutineTwoChanges)
{
    VectorLineSource host({u"MODULE cc", u"  PROC main()", u"    SetTMSignal \"doA\",1,0.5;",
                           u"    SetTMSignal \"doB\",1,0.25\\Wait;", u"  ENDPROC", u"ENDMODULE"});
    // The 7 has no effect on the model; it comes back as the viewArgument of the closing
    // notification.
    host.ParseAll(7);
    EXPECT_EQ(DescribeModel(host.GetProgram()), "MODULE CC 0 5\n"
                                                "  PROC main 1 4\n"
                                                "    SetTMSignal 2 doA=1 500ms\n"
                                                "    SetTMSignal 3 doB=1 250ms\n");
    ASSERT_FALSE(host.notifications().empty());
    EXPECT_EQ(host.notifications().back().kind, kvcolourchange::CLomarParser::everythingRebuilt);
    EXPECT_EQ(host.notifications().back().viewArgument, 7);
    // With six lines the progress is the line index times 100 divided by 6, rounded down: 0, 16,
    // 33, 50, 66, 83. The -1 and -2 frame the run as its start and end signals.
    EXPECT_EQ(host.progress(), (std::vector<int>{-1, 0, 16, 33, 50, 66, 83, -2}));
    EXPECT_EQ(host.waitDepth(), 0);
}

TEST(ParseAll, IncompleteOrMisplacedBlocksGiveNoItems)
{
    struct Case {
        const char* label;
        std::vector<std::u16string> lines;
        std::string model;
    };
    const Case cases[] = {
        {"change outside a routine", {u"MODULE m", u"SetTMSignal \"a\",1,2;", u"ENDMODULE"}, "MODULE M 0 2\n"},
        {"routine outside a module", {u"PROC p()", u"SetTMSignal \"a\",1,2;", u"ENDPROC"}, ""},
        {"module without ENDMODULE", {u"MODULE m", u"PROC p()", u"ENDPROC"}, ""},
        {"routine without its end", {u"MODULE m", u"PROC p()", u"SetTMSignal \"a\",1,2;", u"ENDMODULE"},
         "MODULE M 0 3\n"},
        {"routine ended by another kind", {u"MODULE m", u"PROC p()", u"ENDFUNC", u"ENDMODULE"}, "MODULE M 0 3\n"},
        {"nested module", {u"MODULE outer", u"MODULE inner", u"PROC p()", u"ENDPROC", u"ENDMODULE"},
         "MODULE INNER 1 4\n  PROC p 2 3\n"},
        {"routine inside a routine",
         {u"MODULE m", u"PROC a()", u"SetTMSignal \"x\",1,1;", u"PROC b()", u"SetTMSignal \"y\",1,1;", u"ENDPROC",
          u"ENDMODULE"},
         "MODULE M 0 6\n  PROC b 3 5\n    SetTMSignal 4 y=1 1000ms\n"},
        {"lower-case name and other S instructions",
         {u"MODULE m", u"PROC p()", u"settmsignal \"a\",1,2;", u"SetDO \"a\",1;", u"Set \"a\";", u"ENDPROC",
          u"ENDMODULE"},
         "MODULE M 0 6\n  PROC p 1 5\n    SetTMSignal 2 a=1 2000ms\n"},
        {"two modules and a FUNC", {u"MODULE a", u"ENDMODULE", u"MODULE b", u"FUNC num f()", u"ENDFUNC", u"ENDMODULE"},
         "MODULE A 0 1\nMODULE B 2 5\n  FUNC f 3 4\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.lines), c.model) << c.label;
}

TEST(ParseAll, HostileLinesParseWithoutHarm)
{
    const std::u16string longLine(1 << 20, u'x');
    // The count constructor is needed here: a string built from the literal u"\0" would stop at
    // the terminator and be empty.
    const std::u16string nul(1, u'\0');
    const std::vector<std::u16string> lines = {
        u"MODULE m" + nul,
        u"PROC p()",
        u"SetTMSignal \"" + longLine + u"\",1,2;",
        u"SetTMSignal \",1,1E300;",
        u"SetTMSignal [[[[,1,2;",
        u"SetTMSignal ]]],1,-5;",
        nul,
        longLine,
        u"SetTMSignal \"b" + nul + u"\",1,x;",
        u"ENDPROC",
        u"PROC q()",
        u"PROC r()",
        u"ENDPROC",
        u"ENDMODULE",
    };
    using namespace std::string_literals;
    EXPECT_EQ(parsed(lines), "MODULE M\x00 0 13\n"s
                             "  PROC p 1 9\n"s
                             "    SetTMSignal 2 "s + std::string(1 << 20, 'x') + "=1 2000ms\n"s
                             "    SetTMSignal 3 =1 9223372036854775807ms\n"s
                             "    SetTMSignal 5 ]]]=1 -5000ms\n"s
                             "    SetTMSignal 8 b\x00=1 0ms\n"s
                             "  PROC r 11 12\n"s);
}

TEST(ParseAll, AHostWithoutTextGivesAnEmptyModel)
{
    VectorLineSource host({u"MODULE m", u"ENDMODULE"});
    host.ParseAll(0);
    // The first parse must yield a module, otherwise the count of 0 after detach would prove
    // nothing about the model being emptied.
    ASSERT_EQ(host.GetProgram().GetModuleCount(), 1);
    host.detach();
    host.ParseAll(0);
    EXPECT_EQ(host.GetProgram().GetModuleCount(), 0);
}

TEST(ParseAll, AnInactiveModelIsLeftAsItIs)
{
    VectorLineSource host({u"MODULE m", u"ENDMODULE"});
    host.SetModelActive(false);
    host.ParseAll(0);
    EXPECT_EQ(host.GetProgram().GetModuleCount(), 0);
    // An inactive model stays silent too: not even the everythingRebuilt notification is sent.
    EXPECT_TRUE(host.notifications().empty());
}

} // namespace
} // namespace kvcolourchange_testing
