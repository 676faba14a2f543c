// Element paths: creation, lookup, counting, deletion and the number forms.

#include "Components/Utility/QorXml/tests/XmlDocumentFixture.h"

namespace qorxmltest {

namespace {

using namespace QORXMLLib;

// Adds nothing to the fixture but a suite name of its own, so each test starts with a new, empty
// m_document.
class ElementPaths : public XmlDocumentFixture {};

} // namespace

TEST_F(ElementPaths, SetNodeCreatesTheMissingSiblingsOfAnIndexedElement)
{
    setXml("<Root><Item>a</Item></Root>");
    int result = -1;
    // Indexes count from 0. The Item that is there is number 0, so reaching Item(2) first adds an
    // empty Item(1) and then the Item that receives Name.
    EXPECT_EQ(m_document->SetNode(text("Root\\Item(2)\\Name"), text("third"), &result), S_OK);
    EXPECT_EQ(result, resOk);
    EXPECT_EQ(xml(), "<Root><Item>a</Item><Item/><Item><Name>third</Name></Item></Root>");
}

TEST_F(ElementPaths, SetNodeOnAnEmptyDocumentBuildsThePath)
{
    int result = -1;
    // With no document element yet, the first name of the path becomes the root, which
    // get_RootName then reports.
    EXPECT_EQ(m_document->SetNode(text("Factory\\Station\\Name"), text("S1"), &result), S_OK);
    EXPECT_EQ(xml(), "<Factory><Station><Name>S1</Name></Station></Factory>");
    BSTR root;
    EXPECT_EQ(m_document->get_RootName(&root), S_OK);
    EXPECT_EQ(root.toUtf8(), "Factory");
}

TEST_F(ElementPaths, LookupsMatchCasePassOverMissingNamesAndTellNullFromEmpty)
{
    setXml("<Root><A><C>deep</C></A><Name>n</Name><Empty/><Mixed>x<B>y</B>z</Mixed></Root>");
    // A missing name in the middle is passed over, so the search for C goes on from A; a missing
    // last name gives null. Case does not matter and an empty name between two backslashes is
    // skipped. An index may be written in hexadecimal, and Name(1) is null because the single Name
    // has index 0. Mixed joins the text of all its descendants, and the empty path does so for the
    // whole document: deep, n, nothing, xyz.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"Root\\A\\Missing\\C", "deep"},
        {"ROOT\\name", "n"},
        {"  Root \\Name  ", "<null>"}, // the blank in front of a backslash stays part of the name
        {" Root\\  Name ", "n"},
        {"Root\\Missing", "<null>"},
        {"Root\\Empty", ""},
        {"Root\\Mixed", "xyz"},
        {"Root\\\\Name", "n"},
        {"Root\\Name(1)", "<null>"},
        {"Root\\A(0x0)\\C", "deep"},
        {"", "deepnxyz"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(node(test.path), test.expected) << test.path;
}

TEST_F(ElementPaths, EmptyValuesEmptyWithSetNodeAndAreIgnoredByCreateNode)
{
    setXml("<Root><A>keep</A><B>gone</B></Root>");
    int result = -1;
    // An empty value leaves "keep" in place here, while the same value given to SetNode clears B.
    EXPECT_EQ(m_document->CreateNode(text("Root\\A"), text("")), S_OK);
    EXPECT_EQ(m_document->SetNode(text("Root\\B"), text(""), &result), S_OK);
    EXPECT_EQ(xml(), "<Root><A>keep</A><B/></Root>");
    EXPECT_EQ(m_document->CreateNode(text("Root\\Item(1)"), text("new")), S_OK);
    // The first call made Item(0) as a filler and Item(1) with "new". This one finds Item(1) and
    // replaces its text, so no third Item appears.
    EXPECT_EQ(m_document->CreateNode(text("Root\\Item(1)"), text("more")), S_OK);
    EXPECT_EQ(xml(), "<Root><A>keep</A><B/><Item/><Item>more</Item></Root>");
}

TEST_F(ElementPaths, NodesOfCountsTheLastNameLiterally)
{
    setXml("<Root><Item/><item/><Other/><Item/></Root>");
    LONG count = -1;
    // Item and item both count, Other does not, which makes 3.
    EXPECT_EQ(m_document->NodesOf(text("Root\\Item"), &count), S_OK);
    EXPECT_EQ(count, 3);
    // The index is not split off the last name here: the call looks for elements literally named
    // "Item(1)" and finds none.
    EXPECT_EQ(m_document->NodesOf(text("Root\\Item(1)"), &count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(m_document->NodesOf(text("Root"), &count), S_OK);
    EXPECT_EQ(count, 1);
    // A missing parent is no error: the call succeeds with a count of 0.
    EXPECT_EQ(m_document->NodesOf(text("Missing\\Item"), &count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(m_document->NodesOf(text("Root"), nullptr), E_POINTER);
}

TEST_F(ElementPaths, NumbersAreReadAsScanfReadsThem)
{
    setXml("<Root><Hex>0x10</Hex><Octal>010</Octal><Word>x5</Word><Real>2.5mm</Real></Root>");
    const struct {
        const char* path;
        // The prefix picks the base, so 0x10 is 16 and 010 is octal 8. Text that does not begin
        // with a number, such as x5, gives the caller's default of -7, as a missing element does.
        int expected;
    } cases[] = {{"Root\\Hex", 16}, {"Root\\Octal", 8}, {"Root\\Word", -7}, {"Root\\Missing", -7}};
    for (const auto& test : cases) {
        int value = 0;
        EXPECT_EQ(m_document->GetNodeInt(text(test.path), -7, &value), S_OK);
        EXPECT_EQ(value, test.expected) << test.path;
    }
    double real = 0;
    // Reading stops at the first character that does not fit, so 2.5mm gives 2.5.
    EXPECT_EQ(m_document->GetNodeDouble(text("Root\\Real"), -1, &real), S_OK);
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(m_document->GetNodeDouble(text("Root\\Word"), -1, &real), S_OK);
    EXPECT_EQ(real, -1);
}

TEST_F(ElementPaths, NumbersAreWrittenWithSixSignificantDigits)
{
    int result = -1;
    // Six digits turn 1234567 into 1.23457E+06, and reading it back gives 1234570: large values do
    // not survive a round trip.
    EXPECT_EQ(m_document->SetNodeDouble(text("Root\\Big"), 1234567.0, &result), S_OK);
    EXPECT_EQ(m_document->SetNodeDouble(text("Root\\Half"), 0.5, &result), S_OK);
    EXPECT_EQ(m_document->SetNodeInt(text("Root\\Count"), -12, &result), S_OK);
    EXPECT_EQ(xml(), "<Root><Big>1.23457E+06</Big><Half>0.5</Half><Count>-12</Count></Root>");
    double big = 0;
    EXPECT_EQ(m_document->GetNodeDouble(text("Root\\Big"), 0, &big), S_OK);
    EXPECT_EQ(big, 1234570.0);
    EXPECT_EQ(m_document->SetNodeInt(text("Root\\Count"), 1, nullptr), E_POINTER);
}

TEST_F(ElementPaths, DeleteRemovesTheElementOrReportsItUnknown)
{
    setXml("<Root><A><B/></A><C/></Root>");
    int result = -1;
    EXPECT_EQ(m_document->Delete(text("Root\\A\\B"), &result), S_OK);
    EXPECT_EQ(result, resOk);
    EXPECT_EQ(m_document->Delete(text("Root\\Missing"), &result), S_OK);
    EXPECT_EQ(result, resUnknownNode);
    // Unlike a lookup, Delete does not pass over the missing X; otherwise it would reach and
    // remove Root\C, which the final text still shows.
    EXPECT_EQ(m_document->Delete(text("Root\\X\\C"), &result), S_OK);
    EXPECT_EQ(result, resUnknownNode);
    EXPECT_EQ(xml(), "<Root><A/><C/></Root>");
}

TEST_F(ElementPaths, TextThatDoesNotParseIsRefused)
{
    setXml("<Root/>");
    int result = -1;
    for (const char* bad : {"<Root>", "not xml", "<a></b>", ""}) {
        // Set back in each round, so that the check below proves that this call left the result
        // alone.
        result = -1;
        EXPECT_EQ(m_document->SetXml(text(bad), &result), E_PENDING) << bad;
        EXPECT_EQ(result, -1);
    }
    // The refused text has also cost the document its former content: Root is gone, and reading
    // the empty document still succeeds.
    EXPECT_EQ(xml(), "");
    EXPECT_EQ(node("Root"), "<null>");
}

} // namespace qorxmltest
