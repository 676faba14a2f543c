// XPath selections, the root's name and the document handed out.

#include "Components/Utility/QorXml/tests/XmlDocumentFixture.h"

namespace qorxmltest {

namespace {

using namespace QORXMLLib;

class XmlSelections : public XmlDocumentFixture {};

// Returns "<null>" for a null BSTR, so that a selection without a match can be told from a node
// with empty text.
std::string textOf(Document& document, const std::string& xpath)
{
    BSTR value;
    EXPECT_EQ(document.GetText(text(xpath), &value), S_OK);
    return value.IsNull() ? "<null>" : value.toUtf8();
}

} // namespace

TEST_F(XmlSelections, GetTextSelectsBelowTheDocumentElement)
{
    setXml("<Factory Version=\"2\"><Station Name=\"S1\"><Robot>R1</Robot></Station><Station Name=\"S2\"/></Factory>");
    // A relative path starts at the document element, so Factory is not named; a path with a
    // leading slash starts above it. When several nodes match, the first one's text is returned:
    // /Factory/Station gives R1 from the first Station. No match and an expression that does not
    // parse both give null with S_OK.
    const struct {
        const char* xpath;
        const char* expected;
    } cases[] = {
        {"Station/Robot", "R1"},
        {"@Version", "2"},
        {"Station[@Name='S2']/@Name", "S2"},
        {"/Factory/Station", "R1"},
        {"Nothing", "<null>"},
        {"[[bad", "<null>"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(textOf(*m_document, test.xpath), test.expected) << test.xpath;
}

TEST_F(XmlSelections, GetNodeListHandsOutTheSelectedNodes)
{
    setXml("<Factory><Station Name=\"S1\">one</Station><Station Name=\"S2\">two</Station></Factory>");
    com::ComPtr<IUnknown> unknown;
    EXPECT_EQ(m_document->GetNodeList(text("Station"), unknown.put()), S_OK);
    com::ComPtr<IQorXmlNodeList> list;
    ASSERT_EQ(unknown.queryInterface(list), S_OK);
    m_document.reset(); // the list keeps the document
    LONG length = 0;
    EXPECT_EQ(list->get_length(&length), S_OK);
    EXPECT_EQ(length, 2);
    BSTR value;
    // Positions count from 0, so 1 is the second Station and 2, asked for below, is already
    // outside the list.
    EXPECT_EQ(list->GetNodeText(1, &value), S_OK);
    EXPECT_EQ(value.toUtf8(), "two");
    EXPECT_EQ(list->GetAttribute(0, text("Name"), &value), S_OK);
    EXPECT_EQ(value.toUtf8(), "S1");
    EXPECT_EQ(list->GetNodeName(0, &value), S_OK);
    EXPECT_EQ(value.toUtf8(), "Station");
    EXPECT_EQ(list->GetNodeText(2, &value), DISP_E_BADINDEX);
}

TEST_F(XmlSelections, WithoutADocumentElementResultsAreNull)
{
    com::ComPtr<IUnknown> list;
    EXPECT_EQ(m_document->GetNodeList(text("A"), list.put()), S_OK);
    EXPECT_FALSE(list);
    // Starts with a value, so that the null checked below must have been set by the call.
    BSTR root(u"x");
    EXPECT_EQ(m_document->get_RootName(&root), S_OK);
    EXPECT_TRUE(root.IsNull());
    EXPECT_EQ(textOf(*m_document, "A"), "<null>");
}

TEST_F(XmlSelections, GetXmlDocumentHandsOutTheLiveDocument)
{
    setXml("<Root/>");
    com::ComPtr<IUnknown> unknown;
    EXPECT_EQ(m_document->GetXMLDocument(unknown.put()), S_OK);
    com::ComPtr<IQorXmlDomDocument> dom;
    ASSERT_EQ(unknown.queryInterface(dom), S_OK);
    // The node is added behind the back of m_document, and the next check finds it in the text:
    // what was handed out is the document itself, not a copy.
    dom->document().document_element().append_child("Added");
    EXPECT_EQ(xml(), "<Root><Added/></Root>");
    EXPECT_EQ(m_document->GetXMLDocument(nullptr), E_POINTER);
}

} // namespace qorxmltest
