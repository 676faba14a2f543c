// Lines of move instructions that the user defined, read and written through a catalogue double.

#include "Shared/LomarModel/CLomar_UserDefinedCircular.h"
#include "Shared/LomarModel/CLomar_UserDefinedLinear.h"

#include "Shared/LomarModel/tests/FakeMotionbank.h"

#include "Platform/Com/ComObject.h"

#include <gtest/gtest.h>


namespace kelvane {

namespace {

using namespace TORVOMOTIONBANKLib;

using Definition = model_testing::MotionDefinition;
using model_testing::FakeMotionbank;

// Four positional parameters, and a line has to supply all of them: "Spray p10,v500,z10" has three
// and is not read.
const Definition spray{"Spray", movementLinear, {{"T", paramDestinationTarget}, {"V", paramSpeed}, {"Z", paramZone}, {"W", paramTool}}};

class UserDefinedMove : public testing::Test {
protected:
    UserDefinedMove() : m_catalogue(new com::ComObject<FakeMotionbank>()) {}

    // Gives the line as the move writes it back. The catalogue has to be set before ParseString,
    // which fails without one, and a new move for each line keeps a case from leaning on what an
    // earlier one left behind.
    template <typename Move>
    std::string Read(const std::string& line)
    {
        Move move;
        move.SetMovements(m_catalogue.get());
        return move.ParseString(line) == 0 ? move.Format() : "<not read>";
    }

    // Owns the catalogue for the length of a test; the moves get the plain pointer and end before
    // the fixture does.
    com::ComPtr<com::ComObject<FakeMotionbank>> m_catalogue;
};

} // namespace

// The name is compared without case but written as the line spells it. Optional parameters stay
// out of the count, so "Flag p1,v1" and "Flag p1\Fast,v1" both fit the definition with two
// positional parameters and a flag.
TEST_F(UserDefinedMove, LinesMatchDefinitionsByNameAndPositionalCount)
{
    // Dab is defined twice: "Dab p1,v100" has two arguments and fits the joint definition, "Dab
    // p1,x,v100" has three and fits the linear one. The linear class therefore takes joint
    // definitions too.
    m_catalogue->definitions = {
        spray,
        {"Dab", movementJoint, {{"T", paramDestinationTarget}, {"V", paramSpeed}}},
        {"Dab", movementLinear, {{"T", paramDestinationTarget}, {"U", paramUserDefined}, {"V", paramSpeed}}},
        {"Opt", movementLinear, {{"Opt", paramOptionalUserDefined}, {"T", paramDestinationTarget}, {"V", paramSpeed}}},
        {"Flag", movementLinear, {{"T", paramDestinationTarget}, {"Fast", paramOptionalUserFlag}, {"V", paramSpeed}}},
        {"Via", movementLinear, {{"C", paramViaTarget}, {"T", paramDestinationTarget}}},
        {"Work", movementLinear, {{"T", paramDestinationTarget}, {"WObj", paramOptionalWorkobject}}},
    };
    // An optional argument at the head of the list keeps its place when left out, hence "Opt
    // ,p10,v500". Commas inside a bracketed target do not split arguments, and an unclosed bracket
    // fails the line.
    const struct {
        std::string line;
        std::string written;
    } cases[] = {
        {"Spray p10,v500,z10,tool0", "Spray p10,v500,z10,tool0"},
        {"spray p10,v500,z10,tool0", "spray p10,v500,z10,tool0"},
        {"Spray p10,v500,z10", "<not read>"},
        {"Dab p1,v100", "Dab p1,v100"},
        {"Dab p1,x,v100", "Dab p1,x,v100"},
        {"Opt \\Opt:=5,p10,v500", "Opt \\Opt:=5,p10,v500"},
        {"Opt p10,v500", "Opt ,p10,v500"},
        {"Flag p1\\Fast,v1", "Flag p1\\Fast,v1"},
        {"Flag p1,v1", "Flag p1,v1"},
        {"Via c1,p1", "<not read>"},
        {"Work p1\\WObj:=wobj1", "Work p1\\WObj:=wobj1"},
        {"Spray [[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]],v500,z10,tool0",
         "Spray [[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]],v500,z10,tool0"},
        {"Spray [1,2,v500,z10,tool0", "<not read>"},
        {"MoveL p10,v500,z10,tool0", "<not read>"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Read<CLomar_UserDefinedLinear>(test.line), test.written) << test.line;
}

TEST_F(UserDefinedMove, TheCircularClassTakesOnlyCircularDefinitions)
{
    m_catalogue->definitions = {spray, {"Arc", movementCircular, {{"C", paramViaTarget}, {"T", paramDestinationTarget}, {"V", paramSpeed}}}};
    EXPECT_EQ(Read<CLomar_UserDefinedCircular>("Arc c1,p1,v10"), "Arc c1,p1,v10");
    EXPECT_EQ(Read<CLomar_UserDefinedCircular>("Spray p10,v500,z10,tool0"), "<not read>");
    EXPECT_EQ(Read<CLomar_UserDefinedLinear>("Arc c1,p1,v10"), "<not read>");
}

// Edits find their place by the parameter's kind, not its position: the target is second here,
// behind the user-defined 7, and p10 still becomes p20. What no setter touches, 7 and z10, is
// written back as read.
TEST_F(UserDefinedMove, EditedFieldsAreWrittenIntoTheirPlaces)
{
    m_catalogue->definitions = {{"Spray", movementLinear,
                                 {{"U", paramUserDefined}, {"T", paramDestinationTarget}, {"V", paramSpeed},
                                  {"Z", paramZone}, {"W", paramTool}}}};
    CLomar_UserDefinedLinear move;
    move.SetMovements(m_catalogue.get());
    ASSERT_EQ(move.ParseString("Spray 7,p10,v500,z10,tool0"), 0);
    move.SetToPoint("p20", CLomar_Move::kToPoint);
    move.SetSpeed("v1000");
    move.SetTool("tool2");
    EXPECT_EQ(move.Format(), "Spray 7,p20,v1000,z10,tool2");
}

// The document asks the catalogue for the line's keyword before it builds a move: the question must not
// turn away a line a move would read.
TEST_F(UserDefinedMove, TheCatalogueIsAskedForTheKeywordTheMoveReads)
{
    m_catalogue->definitions = {
        spray,
        {"Arc", movementCircular, {{"C", paramViaTarget}, {"T", paramDestinationTarget}, {"V", paramSpeed}}},
        {"Flag", movementLinear, {{"Fast", paramOptionalUserFlag}, {"T", paramDestinationTarget}, {"V", paramSpeed}}},
    };
    // The keyword is found behind blanks and without regard to case, and a backslash ends it, so
    // "Flag\Fast" asks for Flag. Sprayer and Spra show that the whole word has to match.
    const struct {
        std::string line;
        bool named;
    } cases[] = {
        {"Spray p10,v500,z10,tool0", true},
        {"\t  SPRAY p10,v500,z10,tool0;", true},
        {"Arc c1,p1,v10", true},
        {"Flag\\Fast,p1,v1", true},
        {"Sprayer p10,v500,z10,tool0", false},
        {"Spra p10,v500,z10,tool0", false},
        {"MoveL p10,v500,z10,tool0", false},
        {"  ", false},
        {"", false},
    };
    for (const auto& test : cases) {
        const bool read = Read<CLomar_UserDefinedLinear>(test.line) != "<not read>"
                          || Read<CLomar_UserDefinedCircular>(test.line) != "<not read>";
        const bool named = IsCatalogueMovement(m_catalogue.get(), CLomar_Instruction::KeywordOfLine(test.line));
        EXPECT_EQ(named, test.named) << test.line;
        // This holds in one direction only: a line that reads must be named, but a named line may
        // still fail to read, for instance with too few arguments.
        EXPECT_TRUE(named || !read) << test.line;
    }
    EXPECT_FALSE(IsCatalogueMovement(nullptr, "Spray"));
}

// A move that never got a catalogue and one that was given null fail alike, and the move then
// writes an empty text.
TEST_F(UserDefinedMove, WithoutACatalogueNoLineReads)
{
    CLomar_UserDefinedLinear move;
    EXPECT_EQ(move.ParseString("Spray p10,v500,z10,tool0"), -1);
    move.SetMovements(nullptr);
    EXPECT_EQ(move.ParseString("Spray p10,v500,z10,tool0"), -1);
    EXPECT_EQ(move.Format(), "");
}

} // namespace kelvane
