/*
 * Compares the program model grown by one UpdateLine per added line with the model ParseAll builds
 * from the whole text. Both helpers return the model as the text of DescribeModel, so two hosts
 * can be compared as strings. The texts include unended procedures and modules, stray ends and
 * nested modules, where the two ways could most easily part.
 */
#include "ModelText.h"
#include "VectorLineSource.h"

#include <gtest/gtest.h>

namespace kvcolourchange_testing {
namespace {

std::string builtLineByLine(const std::vector<std::u16string>& lines)
{
    VectorLineSource host;
    for (const std::u16string& line : lines) {
        host.lines().push_back(line);
        // The line has to be in the text before the parser is told; its index counts from 0, so
        // the first line is updated as 0.
        host.UpdateLine(static_cast<int>(host.lines().size()) - 1);
    }
    return DescribeModel(host.GetProgram());
}

std::string fullParseModel(const std::vector<std::u16string>& lines)
{
    VectorLineSource host(lines);
    host.ParseAll(0);
    return DescribeModel(host.GetProgram());
}

// A host that hands its lines over one by one, as a printing host does, ends with the model of a full parse.
TEST(UpdateLine, LinesAddedOneByOneGiveTheModelOfAFullParse)
{
    const std::vector<std::vector<std::u16string>> texts = {
        {u"MODULE A", u"  PROC a1()", u"  ENDPROC", u"  FUNC num a2()", u"    RETURN 1;", u"  ENDFUNC",
         u"  LOCAL TRAP a3", u"  ENDTRAP", u"ENDMODULE", u"MODULE B(SYSMODULE)", u"  PROC b1()",
         u"    SetTMSignal \"doA\",1,0.5;", u"  ENDPROC", u"ENDMODULE"},
        {u"MODULE Open", u"  PROC never_ended()", u"ENDMODULE"},
        {u"MODULE Unended", u"  PROC p()", u"  ENDPROC"},
        {u"  PROC outside()", u"  ENDPROC", u"MODULE M", u"ENDMODULE", u"ENDMODULE"},
        {u"MODULE M", u"MODULE N", u"ENDMODULE", u"ENDMODULE"},
        {u"! PROC comment", u"", u"\t"},
    };
    for (const auto& text : texts)
        EXPECT_EQ(builtLineByLine(text), fullParseModel(text)) << Utf8(text.front());
}

TEST(UpdateLine, ALineBeyondTheTextOrAnInactiveModelChangesNothing)
{
    VectorLineSource host({u"MODULE M", u"ENDMODULE"});
    host.SetModelActive(false);
    host.UpdateLine(1);
    EXPECT_EQ(host.GetProgram().GetModuleCount(), 0);
    host.SetModelActive(true);
    // Two lines have the indexes 0 and 1, so 2 and -1 lie just outside on either side.
    host.UpdateLine(2);
    host.UpdateLine(-1);
    EXPECT_EQ(host.GetProgram().GetModuleCount(), 0);
    host.UpdateLine(1);
    EXPECT_EQ(DescribeModel(host.GetProgram()), fullParseModel(host.lines()));
}

} // namespace
} // namespace kvcolourchange_testing
