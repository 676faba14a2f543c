// The version strings of a file given by path or found from a ProgID.

#include "ToolsFixture.h"

#include "Shared/Registry/CRegistry.h"

namespace torvotoolstest {

namespace {

using namespace TORVOTOOLSLib;

class FileInfo : public ToolsFixture {
protected:
    // Created through its ProgID, so these tests also depend on the server's registration.
    com::ComPtr<IFileInfo> m_info = create<IFileInfo>(u"TorvoTools.FileInfo");

    std::string path()
    {
        BSTR value;
        EXPECT_EQ(m_info->get_Path(&value), S_OK);
        return shown(value);
    }
    std::string file()
    {
        BSTR value;
        EXPECT_EQ(m_info->get_File(&value), S_OK);
        return shown(value);
    }
};

// Opens without creating: a probe that made the key would itself turn the answer to true.
bool classesKeyExists(const std::u16string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

TEST_F(FileInfo, AnInProcessServersProgIdGivesItsLibraryAndVersion)
{
    // Another class of the same server is asked for, which leads to the same library file.
    ASSERT_EQ(m_info->SetFromProgID(BSTR(u"TorvoTools.AboutDlg")), S_OK);
    EXPECT_EQ(path(), std::filesystem::canonical(programFolder / libraryName).string());
    EXPECT_EQ(file(), libraryName);
    BSTR version, name, copyright;
    EXPECT_EQ(m_info->GetProductVersion(&version), S_OK);
    EXPECT_EQ(shown(version), KELVANE_FILE_VERSION);
    EXPECT_EQ(m_info->GetProductName(&name), S_OK);
    EXPECT_EQ(shown(name), "Kelvane for Linux");
    // A topic without a text gives an empty string and S_OK, not an error.
    EXPECT_EQ(m_info->GetFileVersionInfoOn(BSTR(u"LegalCopyright"), &copyright), S_OK);
    EXPECT_EQ(shown(copyright), "");
}

TEST_F(FileInfo, ALocalServersProgIdGivesItsCommandAndAddsNoKey)
{
    // An invented class that has only a LocalServer32 key, so the lookup has to go past the
    // in-process step.
    const std::u16string clsidKey = u"CLSID\\{0A1B2C3D-0000-4000-8000-000000000001}";
    const std::string server = (programFolder / "kvregsvr").string();
    kvshared::CRegistry<std::string> key;
    // Open creates what is missing, in contrast to OpenForReading in the code under test.
    key.Open(HKEY_CLASSES_ROOT, "Local.Server\\CLSID");
    key.SetValue("", "{0A1B2C3D-0000-4000-8000-000000000001}");
    key.Open(HKEY_CLASSES_ROOT, "CLSID\\{0A1B2C3D-0000-4000-8000-000000000001}\\LocalServer32");
    key.SetValue("", server);

    ASSERT_EQ(m_info->SetFromProgID(BSTR(u"Local.Server")), S_OK);
    EXPECT_EQ(path(), server);
    // The first, failed step of the lookup must not have left this key behind.
    EXPECT_FALSE(classesKeyExists(clsidKey + u"\\InprocServer32"));
}

TEST_F(FileInfo, AnUnregisteredProgIdLeavesNoPath)
{
    // A valid path is set first, so that the null below proves that the failed lookup cleared it.
    ASSERT_EQ(m_info->put_Path(BSTR::fromUtf8((programFolder / libraryName).string())), S_OK);
    ASSERT_EQ(m_info->SetFromProgID(BSTR(u"Nowhere.Registered")), S_OK);
    EXPECT_EQ(path(), "<null>");
    // Filled beforehand, so a null afterwards shows that the call reset the result before it
    // returned E_PENDING.
    BSTR version(u"x"), name(u"x");
    EXPECT_EQ(m_info->GetProductVersion(&version), E_PENDING);
    EXPECT_TRUE(version.IsNull());
    EXPECT_EQ(m_info->GetProductName(&name), E_PENDING);
    EXPECT_FALSE(classesKeyExists(u"Nowhere.Registered"));
}

// The dots in the first case are resolved, and the blank and capitals of the name are kept. The
// relative path and the missing file give empty strings and not null, because a path is set in
// both cases.
TEST_F(FileInfo, PathsAreCanonicalAndOnlyExistingAbsoluteOnesAnswer)
{
    const std::filesystem::path real = m_folder.write("tools/Real File.so", "not an ELF file");
    const struct {
        std::string given;
        std::string path;
        std::string file;
    } cases[] = {
        {(m_folder.path() / "tools/../tools/./Real File.so").string(), real.string(), "Real File.so"},
        {"tools/Real File.so", "", ""},
        {(m_folder.path() / "tools/missing.so").string(), "", ""},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(m_info->put_Path(BSTR::fromUtf8(c.given)), S_OK);
        EXPECT_EQ(path(), c.path) << c.given;
        EXPECT_EQ(file(), c.file) << c.given;
    }
}

TEST_F(FileInfo, AFileWithoutARecordHasEmptyVersions)
{
    // The literal is split because the E would otherwise be read as a further hex digit of the
    // escape. The file starts like an ELF file but ends before any version record.
    ASSERT_EQ(m_info->put_Path(BSTR::fromUtf8(m_folder.write("plain.so", "\x7f" "ELF truncated").string())), S_OK);
    BSTR version(u"x"), name, company;
    EXPECT_EQ(m_info->GetProductVersion(&version), S_OK);
    // Only the product version is null here; the product name and the other topics come back as
    // empty strings.
    EXPECT_TRUE(version.IsNull());
    EXPECT_EQ(m_info->GetProductName(&name), S_OK);
    EXPECT_EQ(shown(name), "");
    EXPECT_EQ(m_info->GetFileVersionInfoOn(BSTR(u"CompanyName"), &company), S_OK);
    EXPECT_EQ(shown(company), "");
}

// No path is ever set in this test, so E_POINTER from the version getters also shows that the
// pointer is checked before the path; otherwise they would return E_PENDING.
TEST_F(FileInfo, NullArgumentsAreRefused)
{
    BSTR result;
    EXPECT_EQ(m_info->put_Path(BSTR()), E_INVALIDARG);
    EXPECT_EQ(m_info->SetFromProgID(BSTR()), E_INVALIDARG);
    EXPECT_EQ(m_info->GetFileVersionInfoOn(BSTR(), &result), E_INVALIDARG);
    EXPECT_EQ(m_info->GetFileVersionInfoOn(BSTR(u"ProductName"), nullptr), E_POINTER);
    EXPECT_EQ(m_info->get_Path(nullptr), E_POINTER);
    EXPECT_EQ(m_info->get_File(nullptr), E_POINTER);
    EXPECT_EQ(m_info->GetProductVersion(nullptr), E_POINTER);
    EXPECT_EQ(m_info->GetProductName(nullptr), E_POINTER);
}

} // namespace

} // namespace torvotoolstest
