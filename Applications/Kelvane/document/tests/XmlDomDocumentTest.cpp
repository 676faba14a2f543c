/*
 * Exercises an XML document that is filled from text or a file, queried for attributes by XPath,
 * and saved. A query that finds nothing reads as empty text, whereas a failed load returns false
 * and a failed save throws. The tests share one small answer with two Program elements, so that
 * the choice of node shows in the result.
 */
#include "Applications/Kelvane/document/CXmlDomDocument.h"
#include "Platform/Com/ComError.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using kelvane::CXmlDomDocument;

constexpr char kAnswer[] = "<FactoryOpen><Program File=\"C:\\Cell\\door.prg\" Editor=\"Graphics\"/>"
                           "<Program File=\"second.prg\" Editor=\"Text\"/></FactoryOpen>";

TEST(XmlDomDocument, AttributesOfTheFirstSelectedNodeAndEmptyForAnythingMissing)
{
    CXmlDomDocument document;
    ASSERT_TRUE(document.Load(kAnswer));
    // "//Program" matches both elements and the first one answers; XPath counts from 1, so "[2]"
    // is the second. The last four cases give empty text for a missing attribute, a missing
    // element, a selected node that is itself an attribute, and a malformed expression.
    const struct {
        const char* xpath;
        const char* attribute;
        const char* text;
    } cases[] = {
        {"//Program", "Editor", "Graphics"},
        {"//Program", "File", "C:\\Cell\\door.prg"},
        {"/FactoryOpen/Program[2]", "Editor", "Text"},
        {"//Program", "Workpieces", ""},
        {"//Robot", "Editor", ""},
        {"//Program/@Editor", "Editor", ""},
        {"//Program[", "Editor", ""},
    };
    for (const auto& query : cases)
        EXPECT_EQ(document.GetAttributeText(query.xpath, query.attribute), query.text) << query.xpath;
}

TEST(XmlDomDocument, TextThatDoesNotParseFailsAndLeavesNothingToRead)
{
    CXmlDomDocument document;
    // Loaded with good content first, so the empty result at the end shows that a failed load
    // drops it.
    ASSERT_TRUE(document.Load(kAnswer));
    EXPECT_FALSE(document.Load("<FactoryOpen><Program Editor=\"Text\">"));
    // Load takes its argument as XML text, so a path fails to parse.
    EXPECT_FALSE(document.Load("C:\\Cell\\factory.xml"));
    EXPECT_EQ(document.GetAttributeText("//Program", "Editor"), "");
}

TEST(XmlDomDocument, AFileSavedLoadsBackAndCreateEmptiesTheDocument)
{
    testing_support::TemporaryFolder folder;
    const std::string file = folder.file("FactoryOpen.xml").string();
    CXmlDomDocument written;
    ASSERT_TRUE(written.Load(kAnswer));
    EXPECT_EQ(written.SaveFile(file), S_OK);

    CXmlDomDocument read;
    ASSERT_TRUE(read.LoadFile(file));
    EXPECT_EQ(read.GetAttributeText("//Program", "File"), "C:\\Cell\\door.prg");
    read.Create();
    EXPECT_EQ(read.GetAttributeText("//Program", "File"), "");
    EXPECT_FALSE(read.LoadFile(folder.file("missing.xml").string()));
}

TEST(XmlDomDocument, AFailedSaveThrowsAndKeepsTheOldFile)
{
    testing_support::TemporaryFolder folder;
    const std::filesystem::path file = folder.write("FactoryOpen.xml", "<Old/>");
    // Replaces the whole mode: writing is denied, yet the content can still be read back below.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    CXmlDomDocument document;
    ASSERT_TRUE(document.Load(kAnswer));
    EXPECT_THROW(document.SaveFile(file.string()), com::ComError);
    EXPECT_THROW(document.SaveFile(folder.file("no/such/folder.xml").string()), com::ComError);
    EXPECT_EQ(testing_support::TemporaryFolder::read(file), "<Old/>");
}

} // namespace
