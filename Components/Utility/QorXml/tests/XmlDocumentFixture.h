/*
 * Gives each test a new document in m_document and lets it work with UTF-8 strings where the
 * interface takes and returns BSTRs. The helpers check the HRESULT themselves, and setXml the
 * result code too, so a test can compare plain text. The static forms take the document as an
 * argument, for tests that load into a second one.
 */
#pragma once
// A document object made in the test's process, on a registry store of its own, and short ways to call it.

#include "Components/Utility/QorXml/CXmlDocument.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <string>

namespace qorxmltest {

using Document = QORXMLLib::IQorXmlDocument;

inline BSTR text(const std::string& utf8)
{
    return BSTR::fromUtf8(utf8);
}

class XmlDocumentFixture : public testing::Test {
protected:
    XmlDocumentFixture() { m_document = newDocument(); }

    static com::ComPtr<Document> newDocument()
    {
        com::ComPtr<Document> document;
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so need
        // a void function.
        EXPECT_EQ(com::ComObject<qorxml::CXmlDocument>::createFor(QORXMLLib::IID_IQorXmlDocument,
                                                                  document.putVoid()),
                  S_OK);
        return document;
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    static void setXml(Document& document, const std::string& xml)
    {
        int result = -1;
        ASSERT_EQ(document.SetXml(text(xml), &result), S_OK) << xml;
        ASSERT_EQ(result, QORXMLLib::resOk);
    }
    void setXml(const std::string& xml) { setXml(*m_document, xml); }
    static std::string xmlOf(Document& document)
    {
        BSTR xml;
        EXPECT_EQ(document.GetXml(&xml), S_OK);
        return xml.toUtf8();
    }
    std::string xml() { return xmlOf(*m_document); }
    // The node's text, or "<null>".
    std::string node(const std::string& path)
    {
        BSTR value;
        EXPECT_EQ(m_document->GetNode(text(path), &value), S_OK);
        return value.IsNull() ? "<null>" : value.toUtf8();
    }

    // Declared ahead of the document, so the store and the folder exist before the constructor
    // makes it and outlive it when the test ends.
    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    com::ComPtr<Document> m_document;
};

} // namespace qorxmltest
