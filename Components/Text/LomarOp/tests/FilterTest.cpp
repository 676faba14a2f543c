// Which values pass the filter, seen through OperationsDo adding 1 to x.

#include "Components/Text/LomarOp/tests/LomarOpTesting.h"

#include <functional>
#include <set>
#include <sstream>

using lomarop_client::LomarOpClient;
using lomarop_testing::kFailed;
using lomarop_testing::kSucceeded;
using lomarop_testing::LomarOpTest;

namespace {

// Every x starts at 0, so a 1 in the output marks a value that passed the filter. The names cover
// the distinctions the filter makes: p5 and p05 share the number 5, while pHome and the capital
// P10 do not count as auto-names.
constexpr const char* kProgram =
    "PERS robtarget p5:=[[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n"
    "PERS robtarget p05:=[[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n"
    "PERS robtarget p20:=[[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n"
    "LOCAL VAR robtarget p21:=[[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n"
    "CONST robtarget p50:=[[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n"
    "PERS robtarget pHome:=[[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n"
    "PERS robtarget P10:=[[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n"
    "MoveL [[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]], v100, z10, tool0;\n";

// The names of the lines whose x became 1; "inline" for the instruction.
std::set<std::string> ChangedNames(const std::string& output)
{
    std::set<std::string> names;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // The double bracket ties the match to the position: the orientation [1,0,0,0] follows a
        // comma and cannot match.
        if (line.find("[[1,0,0]") == std::string::npos)
            continue;
        const std::size_t type = line.find("robtarget ");
        // 10 is the length of "robtarget ". In "PERS robtarget p5:=" type is 5 and the colon is at
        // 17, so two characters from 15 give "p5".
        names.insert(type == std::string::npos ? "inline" : line.substr(type + 10, line.find(':') - type - 10));
    }
    return names;
}

class Filter : public LomarOpTest {};

} // namespace

TEST_F(Filter, SelectsDeclarationsByNameAndInlineValuesByFlag)
{
    // The range rows fix the less obvious rules. A number without a dash selects p5 and p05 alike,
    // and a capital P in the selection still finds p50. "p30-20" selects p50 but neither p20 nor
    // p21, so an end without p leaves the range open.
    const struct {
        const char* what;
        std::function<void(LomarOpClient&)> select;
        std::set<std::string> changed;
    } cases[] = {
        {"nothing selected", [](LomarOpClient&) {}, {}},
        {"cleared after all auto-names",
         [](LomarOpClient& library) {
             library.FilterIncludeAllAutonamed();
             library.FilterClear();
         },
         {}},
        {"inline values only", [](LomarOpClient& library) { library.FilterIncludeImmediateData(); }, {"inline"}},
        {"all auto-names but p20",
         [](LomarOpClient& library) {
             library.FilterIncludeAllAutonamed();
             // An exclusion takes a name out of a group selected before it.
             library.FilterExcludeNames("p20");
         },
         {"p5", "p05", "p21", "p50"}},
        {"the range p5", [](LomarOpClient& library) { library.FilterIncludeAutonames("p5"); }, {"p5", "p05"}},
        {"a range and a number",
         [](LomarOpClient& library) { library.FilterIncludeAutonames("p10-p20, P50"); },
         {"p20", "p50"}},
        {"an open range", [](LomarOpClient& library) { library.FilterIncludeAutonames("p21-"); }, {"p21", "p50"}},
        {"a range end without p",
         [](LomarOpClient& library) { library.FilterIncludeAutonames("p30-20"); },
         {"p50"}},
        {"all other names", [](LomarOpClient& library) { library.FilterIncludeAllNamed(); }, {"pHome", "P10"}},
        {"names that are no auto-names",
         [](LomarOpClient& library) { library.FilterIncludeNames("pHome, p20 ;"); },
         {"pHome"}},
        {"all other names but one",
         [](LomarOpClient& library) {
             library.FilterIncludeAllNamed();
             // The braces around the name do not keep it from matching P10.
             library.FilterExcludeNames("{P10}");
         },
         {"pHome"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one loaded library, so the filter is emptied before each selection.
        Library().FilterClear();
        c.select(Library());
        Library().OperationsAdd(0, 0, 1.0);
        const auto run = OperateText(Crlf(kProgram));
        EXPECT_EQ(run.result, kSucceeded);
        EXPECT_EQ(ChangedNames(run.output), c.changed);
    }
}
