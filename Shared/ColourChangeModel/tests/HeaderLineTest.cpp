/*
 * Checks which lines open and close modules and routines, and what is read from and written for a
 * header. The cases stand in tables of a line and its expected result, where 0 means accepted and
 * -1 refused. Wherever a case needs a module or routine, it makes a new one, so nothing read from
 * an earlier line can satisfy a later check.
 */
#include "ModelText.h"
#include "Shared/ColourChangeModel/CLomar_Module.h"
#include "Shared/ColourChangeModel/CLomar_Routine.h"

#include <gtest/gtest.h>

namespace kvcolourchange_testing {
namespace {

using kvcolourchange::CLomar_Module;
using kvcolourchange::CLomar_Routine;

TEST(HeaderLine, ModuleHeadersGiveTheUpperCaseName)
{
    struct Case {
        std::u16string line;
        int result;
        std::string name;
    };
    // The accepted rows show that a name ends at a parenthesis or a '!' and that the keyword may
    // be in any letter case. The refused ones have no name left, have the keyword joined to other
    // letters, or have it behind a comment sign or a quote.
    const Case cases[] = {
        {u"MODULE cc_Test", 0, "CC_TEST"},
        {u"  module Cc(SYSMODULE)", 0, "CC"},
        {u"\tMODULE\tx!comment", 0, "X"},
        {u"MODULE", -1, ""},
        {u"MODULEX y", -1, ""},
        {u"! MODULE x", -1, ""},
        {u"x \"MODULE y\"", -1, ""},
        {u"XMODULE y", -1, ""},
        {u"MODULE  ", -1, ""},
        {u"MODULE !x", -1, ""},
    };
    for (const Case& c : cases) {
        CLomar_Module module;
        EXPECT_EQ(module.ParseHeader(c.line), c.result) << Utf8(c.line);
        // The name is compared only for accepted lines; the empty names in the other rows are
        // placeholders.
        if (c.result == 0) {
            EXPECT_EQ(Utf8(module.GetName()), c.name) << Utf8(c.line);
        }
    }
}

TEST(HeaderLine, EndModuleLinesStandBeforeCommentsAndStrings)
{
    // A '!' may follow the keyword directly, but a letter on either side makes it another word.
    const std::pair<std::u16string, int> cases[] = {
        {u"ENDMODULE", 0},          {u"  endmodule ! end", 0}, {u"ENDMODULE!x", 0},
        {u"ENDMODULEX", -1},        {u"! ENDMODULE", -1},      {u"\"x\" ENDMODULE", -1},
        {u"XENDMODULE", -1},        {u"ENDMODUL", -1},
    };
    for (const auto& [line, result] : cases)
        EXPECT_EQ(CLomar_Module::IsEndLine(line), result) << Utf8(line);
}

TEST(HeaderLine, RoutineHeadersGiveKindReturnTypeLocalFlagAndName)
{
    struct Case {
        std::u16string line;
        int result;
        std::string kind;
        std::string returnType;
        int local;
        std::string name;
    };
    // A name runs on to the parenthesis or the '!', so the tab in "a\tb" stays part of it. "FUNC
    // num" is refused because its only word is the return type, which leaves no name.
    const Case cases[] = {
        {u"  LOCAL PROC Main()", 0, "PROC", "", 1, "Main"},
        {u"FUNC num Calc(num a)", 0, "FUNC", "num", 0, "Calc"},
        {u"trap t", 0, "TRAP", "", 0, "t"},
        {u"PROC a\tb()", 0, "PROC", "", 0, "a\tb"},
        {u"PROC main() ! LOCAL", 0, "PROC", "", 1, "main"},
        {u"PROC main!x", 0, "PROC", "", 0, "main"},
        {u"! PROC x", -1, "", "", 0, ""},
        {u"PROC ! x", -1, "", "", 0, ""},
        {u"\"a\" PROC x()", -1, "", "", 0, ""},
        {u"MYPROC x()", -1, "", "", 0, ""},
        {u"PROCx y", -1, "", "", 0, ""},
        {u"PROC", -1, "", "", 0, ""},
        {u"FUNC num", -1, "", "", 0, ""},
        {u"PROC (x)", -1, "", "", 0, ""},
    };
    for (const Case& c : cases) {
        CLomar_Routine routine;
        // ASSERT ends the whole test at the first wrong result, as the fields below would mean
        // nothing then.
        ASSERT_EQ(routine.ParseHeader(c.line), c.result) << Utf8(c.line);
        if (c.result != 0)
            continue;
        EXPECT_EQ(Utf8(routine.GetKind()), c.kind) << Utf8(c.line);
        EXPECT_EQ(Utf8(routine.GetReturnType()), c.returnType) << Utf8(c.line);
        EXPECT_EQ(routine.GetLocal(), c.local) << Utf8(c.line);
        EXPECT_EQ(Utf8(routine.GetName()), c.name) << Utf8(c.line);
    }
}

TEST(HeaderLine, RoutineEndsMatchTheKind)
{
    struct Case {
        std::u16string header;
        std::u16string line;
        int result;
    };
    // Once a header has set the kind, only the matching end line counts. The rows with an empty
    // header expect a routine without a kind to accept all three ends.
    const Case cases[] = {
        {u"PROC p()", u"ENDPROC ! done", 0},
        {u"PROC p()", u"  endproc", 0},
        {u"PROC p()", u"ENDPROCx", -1},
        {u"PROC p()", u"ENDFUNC", -1},
        {u"PROC p()", u"! ENDPROC", -1},
        {u"TRAP t", u"ENDPROC", -1},
        {u"TRAP t", u"ENDTRAP", 0},
        {u"FUNC num f()", u"ENDFUNC!", 0},
        {u"", u"ENDPROC", 0},
        {u"", u"ENDFUNC", 0},
        {u"", u"ENDTRAP", 0},
        {u"", u"ENDPROX", -1},
    };
    for (const Case& c : cases) {
        CLomar_Routine routine;
        // Skipped for the empty header, so that the routine keeps its initial state.
        if (!c.header.empty()) {
            ASSERT_EQ(routine.ParseHeader(c.header), 0);
        }
        EXPECT_EQ(routine.IsEndLine(c.line), c.result) << Utf8(c.header) << " / " << Utf8(c.line);
    }
}

TEST(HeaderLine, FormatHeaderWritesNoLocalAndNoParameters)
{
    // Parameters are dropped but the parentheses stay, except for a TRAP, which has none.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"TRAP t", "TRAP t"},
        {u"LOCAL PROC p(num x)", "PROC p()"},
        {u"FUNC num f(num a)", "FUNC num f()"},
    };
    for (const auto& [header, written] : cases) {
        CLomar_Routine routine;
        ASSERT_EQ(routine.ParseHeader(header), 0);
        EXPECT_EQ(Utf8(routine.FormatHeader()), written);
        // The end line is END joined to the kind, without the routine's name.
        EXPECT_EQ(Utf8(routine.FormatEnd()), "END" + Utf8(routine.GetKind()));
    }
}

} // namespace
} // namespace kvcolourchange_testing
