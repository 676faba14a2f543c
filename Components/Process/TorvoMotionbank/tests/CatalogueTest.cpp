// The catalogue read from its file and asked through the server's interface, and saved back.

#include "MotionbankFixture.h"

#include "Components/Process/TorvoMotionbank/CXmlPathDocument.h"

#include <filesystem>

namespace motionbanktest {

namespace {

using namespace TORVOMOTIONBANKLib;

// VARIANT_TRUE is -1, so the tests need a constant of their own for the value that includes
// optional parameters.
constexpr VARIANT_BOOL included = 1;
constexpr VARIANT_BOOL leftOut = 0;

// The one optional parameter stands last, so the required ones have the numbers 0 to 3 in either
// way of counting.
const Definition myMove{"MyMove",
                        "Linear",
                        {{"ToPoint", "DestinationTarget"},
                         {"Speed", "Speed"},
                         {"Zone", "Zone"},
                         {"Tool", "Tool"},
                         {"WObj", "OptionalWorkobject"}}};

// The helpers turn each interface call into a plain value, so that a test can compare result and
// output in one line.
class Catalogue : public MotionbankFixture {
protected:
    int parameterCount(int movement, VARIANT_BOOL optional)
    {
        // The count starts at -1, which no successful count gives, so an output left unwritten
        // shows up in the comparison.
        int count = -1;
        EXPECT_EQ(m_catalogue->GetMovementParameterCount(movement, optional, &count), S_OK);
        return count;
    }

    // The type, or the result when it is not S_OK.
    std::string parameterType(int movement, int parameter, VARIANT_BOOL optional)
    {
        int type = -1;
        const HRESULT hr = m_catalogue->GetParameterType(movement, parameter, optional, &type);
        return hr == S_OK ? std::to_string(type) : "hr " + std::to_string(hr);
    }

    std::string parameterName(int movement, int parameter, VARIANT_BOOL optional)
    {
        // The starting text shows whether the call wrote its output: "hr 1 untouched" means
        // S_FALSE with the name left alone.
        BSTR name(u"untouched");
        const HRESULT hr = m_catalogue->GetParameterName(movement, parameter, optional, &name);
        return (hr == S_OK ? "" : "hr " + std::to_string(hr) + " ") + shown(name);
    }

    int movementType(int movement)
    {
        int type = -1;
        EXPECT_EQ(m_catalogue->get_MovementType(movement, &type), S_OK);
        return type;
    }

    int movementCount()
    {
        int count = -1;
        EXPECT_EQ(m_catalogue->GetNumberOfMovements(&count), S_OK);
        return count;
    }
};

} // namespace

// Of the five parameters of myMove four are required. Number 4 is therefore WObj, type 8, when
// optional ones are included, and lies past the end when they are left out.
TEST_F(Catalogue, OptionalParametersAreCountedOnlyWhenAskedForWithOne)
{
    ASSERT_EQ(open({myMove}), S_OK);
    EXPECT_EQ(parameterCount(0, included), 5);
    EXPECT_EQ(parameterCount(0, leftOut), 4);
    EXPECT_EQ(parameterCount(0, VARIANT_TRUE), 4);
    EXPECT_EQ(parameterType(0, 4, included), "8");
    EXPECT_EQ(parameterType(0, 4, leftOut), "hr 1");
    EXPECT_EQ(parameterType(0, 4, VARIANT_TRUE), "hr 1");
    EXPECT_EQ(parameterName(0, 3, leftOut), "Tool");
    EXPECT_EQ(parameterName(0, 4, included), "WObj");
    // A number past the end is answered differently in the two ways of counting: with optional
    // parameters included the call succeeds, without them it gives S_FALSE and leaves the output
    // alone.
    EXPECT_EQ(parameterName(0, 9, included), "");
    EXPECT_EQ(parameterName(0, 4, leftOut), "hr 1 untouched");
}

// The optional parameter stands in the middle here. Without it Speed moves from place 2 to number
// 1, while number 1 of the full list is still WObj.
TEST_F(Catalogue, LeavingOptionalParametersOutNumbersTheOthersInOrder)
{
    ASSERT_EQ(open({{"Move", "Joint", {{"Tool", "Tool"}, {"WObj", "OptionalWorkobject"}, {"Speed", "Speed"}}}}), S_OK);
    EXPECT_EQ(parameterType(0, 1, leftOut), "2");
    EXPECT_EQ(parameterName(0, 1, leftOut), "Speed");
    EXPECT_EQ(parameterType(0, 1, included), "8");
    EXPECT_EQ(movementType(0), 1);
}

TEST_F(Catalogue, TypeTextsAreExactAndMovementTextsIgnoreCase)
{
    // "speed" misses the exact "Speed" and becomes 5, user-defined, while "circular" is found as
    // 2. The unknown "sideways" becomes 0, linear.
    ASSERT_EQ(open({{"Arc", "circular", {{"P", "speed"}, {"Q", ""}, {"R", "Workobject"}}},
                    {"Other", "sideways", {{"P", "DestinationTarget"}}}}),
              S_OK);
    EXPECT_EQ(parameterType(0, 0, included), "5");
    EXPECT_EQ(parameterType(0, 1, included), "5");
    EXPECT_EQ(parameterType(0, 2, included), "9");
    EXPECT_EQ(movementType(0), 2);
    EXPECT_EQ(movementType(1), 0);
}

// The two sides of the range differ: for name and parameter count, movement 1 of a one-entry
// catalogue gives S_FALSE, but -1 gives S_OK.
TEST_F(Catalogue, NumbersOutsideTheCatalogueAnswerWithoutFailing)
{
    ASSERT_EQ(open({myMove}), S_OK);
    BSTR name(u"untouched");
    int value = -1;
    EXPECT_EQ(m_catalogue->GetMovementName(1, &name), S_FALSE);
    EXPECT_EQ(m_catalogue->GetMovementName(-1, &name), S_OK);
    EXPECT_EQ(shown(name), "");
    EXPECT_EQ(m_catalogue->GetMovementParameterCount(1, included, &value), S_FALSE);
    EXPECT_EQ(m_catalogue->GetMovementParameterCount(-1, included, &value), S_OK);
    // The 0 comes from the call with -1, as value held -1 before the two calls.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(parameterType(-1, 0, included), "hr 1");
    EXPECT_EQ(parameterName(-1, 0, included), "");
    EXPECT_EQ(parameterName(1, 0, leftOut), "hr 1 untouched");
    EXPECT_EQ(m_catalogue->get_MovementType(1, &value), S_FALSE);
    // Setting the type is refused, and the next line checks that the stored type has stayed
    // linear.
    EXPECT_EQ(m_catalogue->put_MovementType(0, 2), E_NOTIMPL);
    EXPECT_EQ(movementType(0), 0);
    EXPECT_EQ(m_catalogue->GetNumberOfMovements(nullptr), E_POINTER);
    EXPECT_EQ(m_catalogue->GetParameterName(0, 0, included, nullptr), E_POINTER);
}

// Only the third definition is kept, so number 0 in the lists is element 2 in the document. Using
// 0 for both would read the first definition's parameter instead of "Target".
TEST_F(Catalogue, SkippedDefinitionsDoNotShiftTheParameterNamesOfLaterOnes)
{
    ASSERT_EQ(open({{"", "Linear", {{"Unnamed", "DestinationTarget"}}},
                    {"Empty", "Linear", {}},
                    {"Spray", "Linear", {{"Target", "DestinationTarget"}, {"V", "Speed"}}}}),
              S_OK);
    EXPECT_EQ(movementCount(), 1);
    BSTR name;
    EXPECT_EQ(m_catalogue->GetMovementName(0, &name), S_OK);
    EXPECT_EQ(shown(name), "Spray");
    EXPECT_EQ(parameterName(0, 0, included), "Target");
    // Asking without optional parameters goes by the numbering of required ones, which must reach
    // the same document element.
    EXPECT_EQ(parameterName(0, 1, leftOut), "V");
}

// The lists are empty while the document still holds two definitions, so saving has to go by the
// document and not by the count of movements.
TEST_F(Catalogue, SavingKeepsDefinitionsTheListsSkip)
{
    ASSERT_EQ(open({{"", "Linear", {{"Unnamed", "DestinationTarget"}}}, {"Empty", "Joint", {}}}), S_OK);
    EXPECT_EQ(movementCount(), 0);
    ASSERT_EQ(m_catalogue->SaveAs(path("saved.xml")), S_OK);
    torvomotionbank::CXmlPathDocument saved;
    ASSERT_TRUE(saved.Load(m_folder.file("saved.xml")));
    EXPECT_EQ(saved.Count("Movements\\Instruction"), 2);
    EXPECT_EQ(saved.GetValue("Movements\\Instruction(0)\\Parameters\\Parameter\\Name"), "Unnamed");
    EXPECT_EQ(saved.GetValue("Movements\\Instruction(1)\\Name"), "Empty");
}

TEST_F(Catalogue, SavingADocumentWithoutDefinitionsDeletesTheFile)
{
    ASSERT_EQ(openText("<Movements/>"), S_OK);
    // The old file is put there first so that its disappearance can be seen.
    m_folder.write("saved.xml", "old");
    EXPECT_EQ(m_catalogue->SaveAs(path("saved.xml")), S_OK);
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("saved.xml")));
    // The file is already gone at this second save, and that still counts as success.
    EXPECT_EQ(m_catalogue->SaveAs(path("saved.xml")), S_OK);
    EXPECT_EQ(m_catalogue->SaveAs(BSTR(u"")), E_FAIL);
}

TEST_F(Catalogue, AFileThatCannotBeReadLeavesTheCatalogueAsItWas)
{
    ASSERT_EQ(open({myMove}), S_OK);
    EXPECT_EQ(m_catalogue->Open(path("missing.xml")), S_FALSE);
    EXPECT_EQ(movementCount(), 1);
    // The elements are not closed, so parsing fails; the earlier catalogue must survive this as it
    // does a missing file.
    EXPECT_EQ(openText("<Movements><Instruction>"), S_FALSE);
    EXPECT_EQ(movementCount(), 1);
    EXPECT_EQ(parameterName(0, 4, included), "WObj");
    // Saving shows that the document was kept too, not just the lists derived from it.
    EXPECT_EQ(m_catalogue->SaveAs(path("saved.xml")), S_OK);
    torvomotionbank::CXmlPathDocument saved;
    ASSERT_TRUE(saved.Load(m_folder.file("saved.xml")));
    EXPECT_EQ(saved.GetValue("Movements\\Instruction\\Name"), "MyMove");
}

TEST(XmlPathDocument, PathsCountSetAndRemoveElements)
{
    torvomotionbank::CXmlPathDocument document;
    EXPECT_EQ(document.Count("Movements\\Instruction"), -1);
    // Index 2 needs three Instruction elements, so two empty ones are created before the one that
    // gets the name.
    EXPECT_TRUE(document.SetValue("Movements\\Instruction(2)\\Name", "Third"));
    EXPECT_EQ(document.Count("Movements\\Instruction"), 3);
    // Instruction(0) is one of the empty fillers, and a childless parent gives -1. Movements has
    // children but none called Other, hence 0 below.
    EXPECT_EQ(document.Count("Movements\\Instruction(0)\\Name"), -1);
    EXPECT_EQ(document.Count("Movements\\Other"), 0);
    EXPECT_EQ(document.GetValue("Movements\\Instruction(2)\\Name"), "Third");
    EXPECT_EQ(document.GetValue("Movements\\Instruction(x)\\Name"), "");
    // Element names are matched with regard to case, unlike movement types.
    EXPECT_EQ(document.GetValue("Movements\\instruction(2)\\Name"), "");
    EXPECT_TRUE(document.Remove("Movements\\Instruction(0)"));
    // Removing the first element shifts the later ones down, so "Third" moves from index 2 to 1.
    EXPECT_EQ(document.GetValue("Movements\\Instruction(1)\\Name"), "Third");
    EXPECT_FALSE(document.Remove("Movements\\Instruction(5)"));
}

} // namespace motionbanktest
