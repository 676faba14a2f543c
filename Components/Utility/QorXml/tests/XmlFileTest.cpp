// Plain and enciphered files, against a known answer written by tests/make_enciphered_fixture.py.

#include "Components/Utility/QorXml/tests/XmlDocumentFixture.h"

#include "Platform/Com/ErrorObject.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"

#include <filesystem>
#include <utility>

namespace qorxmltest {

namespace {

using namespace QORXMLLib;
using testing_support::TemporaryFolder;

// Holds the plain station file and its enciphered counterpart, which the tests read but do not
// write.
const std::string dataFolder = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

class XmlFiles : public XmlDocumentFixture {
protected:
    // Checks the HRESULT against the expected one and returns the result code. The two are
    // separate: many file errors come with S_OK. A returned -1 means that the call did not set the
    // result.
    int load(Document& document, const std::filesystem::path& file, HRESULT expected = S_OK)
    {
        int result = -1;
        EXPECT_EQ(document.Load(text(file.string()), &result), expected);
        return result;
    }
    int save(const std::filesystem::path& file, HRESULT expected = S_OK)
    {
        int result = -1;
        EXPECT_EQ(m_document->SaveAs(text(file.string()), &result), expected);
        return result;
    }
    // Changes the phrase in the registry store that the fixture made for this test, so there is
    // nothing to put back afterwards.
    static void setPassPhrase(const std::u16string& phrase)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, settingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size is in bytes and includes the terminating zero: "another phrase" has 14
        // characters, so (14 + 1) * 2 = 30.
        RegSetValueExW(key, passPhraseValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(phrase.c_str()),
                       static_cast<DWORD>((phrase.size() + 1) * sizeof(char16_t)));
        RegCloseKey(key);
    }
};

} // namespace

TEST_F(XmlFiles, APlainFileRoundTrips)
{
    setXml("<?xml version=\"1.0\"?><Factory><Station>S\xC3\xBC</Station></Factory>");
    EXPECT_EQ(save(m_folder.file("plain.xml")), resOk);
    // A second document, so that the text compared below can only come from the file.
    com::ComPtr<Document> loaded = newDocument();
    EXPECT_EQ(load(*loaded, m_folder.file("plain.xml")), resOk);
    EXPECT_EQ(xmlOf(*loaded), xml());
    // A file that is missing and one that does not parse are reported alike: the call returns S_OK
    // and the result says resFileError.
    EXPECT_EQ(load(*loaded, m_folder.file("missing.xml")), resFileError);
    m_folder.write("broken.xml", "<Factory>");
    EXPECT_EQ(load(*loaded, m_folder.file("broken.xml")), resFileError);
}

TEST_F(XmlFiles, ACarriageReturnGivenAsAReferenceLoadsBackAsItself)
{
    m_folder.write("cr.xml", "<a b=\"x&#13;y\">t&#13;u<![CDATA[c\r\nd]]></a>");
    EXPECT_EQ(load(*m_document, m_folder.file("cr.xml")), resOk);
    // XML readers turn a literal CR LF into a single LF, also inside CDATA, but keep a CR given as
    // a reference. So the text is t, CR, u, c, LF, d.
    EXPECT_EQ(node("a"), "t\ruc\nd");
    EXPECT_EQ(save(m_folder.file("saved.xml")), resOk);
    // The CR lasts through this second load only if the save wrote it as a reference again; a bare
    // CR would come back as LF.
    EXPECT_EQ(load(*m_document, m_folder.file("saved.xml")), resOk);
    EXPECT_EQ(node("a"), "t\ruc\nd");
    // The same holds for the text that GetXml returns and SetXml parses.
    setXml(xml());
    EXPECT_EQ(node("a"), "t\ruc\nd");
}

// A character 0 would end the text that holds it: a document with a reference to it is refused, also where the
// value wraps around to 0, but not in a CDATA section or a reference that is none.
TEST_F(XmlFiles, AReferenceToCharacterZeroIsAFileError)
{
    // 4294967296 and 0x100000000 are both 2 to the power of 32, which leaves 0 in 32 bits. In the
    // accepted case the CDATA content is plain text, &#; and &#x; have no digits, and &#X0; is no
    // reference because XML wants a small x.
    const struct {
        const char* xml;
        int result;
    } cases[] = {
        {"<a>x &#0;y</a>", resFileError},
        {"<a>x&#x00;y</a>", resFileError},
        {"<a b='&#0;c'/>", resFileError},
        {"<a>&#4294967296;</a>", resFileError},
        {"<a>&#x100000000;</a>", resFileError},
        {"<a><![CDATA[&#0;]]>&#;&#x;&#X0;</a>", resOk},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(load(*m_document, m_folder.write("nul.xml", test.xml)), test.result) << test.xml;
        // A refused file leaves the document empty. The accepted case comes last and shows that
        // the same object can load again after failures.
        EXPECT_EQ(xml().empty(), test.result == resFileError) << test.xml;
    }
}

// The file is written as UTF-8, so its declaration says UTF-8 whatever the loaded file's said, also where the
// encoding a reader guesses stands in another attribute.
TEST_F(XmlFiles, AFileReadAsLatin1IsSavedAsUtf8AndLoadsBackTheSame)
{
    // Each pair holds the declaration as read and as expected after saving. The version always
    // becomes 1.0, and standalone is kept where it was given. In the second and fourth pair there
    // is no real encoding attribute, yet the file is still read as Latin-1.
    const std::pair<const char*, const char*> declarations[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
        {"<?xml version=\"1.0\" Zencoding=\"ISO-8859-1\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
        {"<?xml version=\"x encoding='ISO-8859-1'\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"},
        {"<?xml version=\"x encoding='ISO-8859-1'\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
    };
    for (const auto& [read, written] : declarations) {
        // The byte FC is the u with two dots in Latin-1; in UTF-8 the same letter is the two bytes
        // C3 BC, which the next check expects.
        m_folder.write("latin1.xml", std::string(read) + "<Factory>Z\xFCrich</Factory>");
        EXPECT_EQ(load(*m_document, m_folder.file("latin1.xml")), resOk) << read;
        EXPECT_EQ(node("Factory"), "Z\xC3\xBCrich") << read;
        EXPECT_EQ(save(m_folder.file("saved.xml")), resOk);
        // Loading the saved file shows that its declaration and its bytes agree. Had it kept
        // ISO-8859-1, C3 BC would be read as two letters.
        com::ComPtr<Document> loaded = newDocument();
        EXPECT_EQ(load(*loaded, m_folder.file("saved.xml")), resOk);
        EXPECT_EQ(xmlOf(*loaded), std::string(written) + "<Factory>Z\xC3\xBCrich</Factory>") << read;
    }
}

TEST_F(XmlFiles, AnEncipheredFileMatchesTheKnownAnswerAndLoadsBack)
{
    const std::string plain = TemporaryFolder::read(dataFolder + "/station_plain.xml");
    setXml(plain);
    // The comparisons below rest on this: the plain text has to pass through parsing and writing
    // unchanged, or the enciphered bytes could not match the known answer.
    ASSERT_EQ(xml(), plain);
    m_document->put_CryptEnabled(1);
    EXPECT_EQ(save(m_folder.file("first.xml")), resOk);
    // Saved twice because comparing with a stored answer makes sense only if the same text and
    // phrase give the same bytes each time.
    EXPECT_EQ(save(m_folder.file("second.xml")), resOk);
    const std::string first = TemporaryFolder::read(m_folder.file("first.xml"));
    // The file takes exactly two bytes for each UTF-16 unit, so a text of 100 units gives 200
    // bytes, with nothing added for a header or padding.
    EXPECT_EQ(first.size(), 2 * BSTR::fromUtf8(plain).Length());
    EXPECT_EQ(first, TemporaryFolder::read(m_folder.file("second.xml")));
    EXPECT_EQ(first, TemporaryFolder::read(dataFolder + "/station_enciphered.xml"));

    com::ComPtr<Document> loaded = newDocument();
    // The save was made with 1 and this load uses -1, the value of VARIANT_TRUE: both switch
    // enciphering on.
    loaded->put_CryptEnabled(-1);
    EXPECT_EQ(load(*loaded, dataFolder + "/station_enciphered.xml"), resOk);
    EXPECT_EQ(xmlOf(*loaded), plain);
}

TEST_F(XmlFiles, TheFlagMustMatchTheFile)
{
    com::ComPtr<Document> document = newDocument();
    document->put_CryptEnabled(1);
    // The two mismatches differ in their HRESULT. Deciphering a plain file fails with E_FAIL,
    // while an enciphered file read as plain text is just one that does not parse, so the call
    // itself succeeds.
    EXPECT_EQ(load(*document, dataFolder + "/station_plain.xml", E_FAIL), resFileError);
    document->put_CryptEnabled(0);
    EXPECT_EQ(load(*document, dataFolder + "/station_enciphered.xml"), resFileError);
}

TEST_F(XmlFiles, AnotherPassPhraseGivesAnotherFile)
{
    setXml(TemporaryFolder::read(dataFolder + "/station_plain.xml"));
    m_document->put_CryptEnabled(1);
    // The phrase changes after the document was made and enciphering switched on, and the save
    // still has to use the new one.
    setPassPhrase(u"another phrase");
    EXPECT_EQ(save(m_folder.file("other.xml")), resOk);
    const std::string other = TemporaryFolder::read(m_folder.file("other.xml"));
    // The phrase alters the bytes but not their number, which depends on the text alone.
    EXPECT_EQ(other.size(), TemporaryFolder::read(dataFolder + "/station_enciphered.xml").size());
    EXPECT_NE(other, TemporaryFolder::read(dataFolder + "/station_enciphered.xml"));
    com::ComPtr<Document> loaded = newDocument();
    loaded->put_CryptEnabled(1);
    EXPECT_EQ(load(*loaded, m_folder.file("other.xml")), resOk);
    // The stored file was written under the original phrase, so it no longer opens, although the
    // same object has just loaded the file written under the new one.
    EXPECT_EQ(load(*loaded, dataFolder + "/station_enciphered.xml", E_FAIL), resFileError);
    EXPECT_EQ(com::ErrorObject::takenDescription().toUtf8(), "cannot decipher: wrong pass phrase or damaged file");
}

TEST_F(XmlFiles, BadEncipheredFilesGiveFileErrors)
{
    m_document->put_CryptEnabled(1);
    m_folder.write("empty.xml", "");
    const std::string known = TemporaryFolder::read(dataFolder + "/station_enciphered.xml");
    // Without its last byte the file still holds the whole text: that byte was the high byte of ">".
    m_folder.write("odd.xml", known.substr(0, known.size() - 1));
    // Three bytes fewer also take the low byte of the final ">" and the high byte of the character
    // before it, so the text is no longer complete.
    m_folder.write("cut.xml", known.substr(0, known.size() - 3));
    // 41 bytes are 20 whole characters and half of another.
    m_folder.write("short.xml", known.substr(0, 41));
    std::filesystem::create_directory(m_folder.file("folder.xml"));
    // Where there is no content to decipher, the call succeeds and only the result tells of the
    // error. The damaged files below give E_FAIL and a description as well.
    for (const char* name : {"missing.xml", "empty.xml", "folder.xml"})
        EXPECT_EQ(load(*m_document, m_folder.file(name)), resFileError) << name;
    for (const char* name : {"cut.xml", "short.xml"}) {
        EXPECT_EQ(load(*m_document, m_folder.file(name), E_FAIL), resFileError) << name;
        EXPECT_EQ(com::ErrorObject::takenDescription().toUtf8(), "cannot decipher: wrong pass phrase or damaged file") << name;
    }
    EXPECT_EQ(load(*m_document, m_folder.file("odd.xml")), resOk);
}

TEST_F(XmlFiles, AnEmptyDocumentIsNotSavedEnciphered)
{
    m_document->put_CryptEnabled(1);
    // The save is refused before a file appears, and the result keeps its -1.
    EXPECT_EQ(save(m_folder.file("nothing.xml"), E_PENDING), -1);
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("nothing.xml")));
    setXml("<Root/>");
    // Now there is a document but no folder to write to, and the caller sees the same E_PENDING
    // and untouched result.
    EXPECT_EQ(save(m_folder.file("missing-folder/x.xml"), E_PENDING), -1);
}

TEST_F(XmlFiles, TheRegisteredServerIsCreatedByItsProgId)
{
    const std::string folder = testing_support::BuildFolders::programFolder();
    // Has to run first: creation by ProgID finds the class through the entries that this
    // registration writes.
    ASSERT_EQ(testing_support::ComponentRegistration::run({folder + "/kvregsvr", folder + "/libQorXml.so"}), 0);
    com::ComPtr<Document> document;
    ASSERT_EQ(com::InstanceCreation::create(u"QorXml.QorXmlDocument.1", document), S_OK);
    int result = -1;
    EXPECT_EQ(document->SetNode(text("Root\\A"), text("1"), &result), S_OK);
    EXPECT_EQ(xmlOf(*document), "<Root><A>1</A></Root>");
}

} // namespace qorxmltest
