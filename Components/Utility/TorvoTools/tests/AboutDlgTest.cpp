// The about box: the program's version strings, the further files sorted by their lines, and the server's
// German texts when a translation of the same build lies beside it.

#include "Platform/Testing/BuildFolders.h"
#include "ToolsFixture.h"

#include "Platform/Testing/ScopedEnvironmentVariable.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace torvotoolstest {

namespace {

using namespace TORVOTOOLSLib;

// The texts of the box, copied while it is open so that a test can check them after DoModal has
// returned.
struct ShownBox {
    std::string caption;
    std::string productName;
    std::string version;
    std::string info;
    std::string additional;
    // Both flags start as the opposite of what the test expects, so a callback that never ran
    // cannot pass for a correct box.
    bool listVisibleAtFirst = true;
    bool listVisibleAfterMore = false;
};

class AboutDlg : public ToolsFixture {
protected:
    com::ComPtr<IAboutDlg> m_about = create<IAboutDlg>(u"TorvoTools.AboutDlg");

    std::string executable()
    {
        BSTR value;
        EXPECT_EQ(m_about->get_Executable(&value), S_OK);
        return shown(value);
    }

    // Shows the box, reads it, expands it, saves a picture when asked, and closes it with OK.
    static ShownBox showAndRead(IAboutDlg& about, const char* picture = nullptr)
    {
        ShownBox box;
        // Registered before DoModal, which does not return until the box is closed; the click on
        // OK at the end of the callback closes it.
        whenShown("About", [&box, picture](QDialog& dialog) {
            // Widgets are looked up by object name, so renaming one in the dialog breaks this
            // helper.
            auto line = [&dialog](const char* name) {
                return dialog.findChild<QLineEdit*>(name)->text().toStdString();
            };
            auto* list = dialog.findChild<QPlainTextEdit*>("AdditionalInformation");
            box.caption = dialog.windowTitle().toStdString();
            box.productName = line("ProductName");
            box.version = line("Version");
            box.info = line("Info");
            box.additional = list->toPlainText().toStdString();
            box.listVisibleAtFirst = list->isVisible();
            // A click runs the connected slots at once, so the visibility can be read again on the
            // next line.
            dialog.findChild<QPushButton*>("More")->click();
            box.listVisibleAfterMore = list->isVisible();
            // Taken after the click on More, so that the picture includes the list.
            if (picture)
                dialog.grab().save(picture);
            dialog.findChild<QPushButton*>("OK")->click();
        });
        short result = 0;
        EXPECT_EQ(about.DoModal(&result), S_OK);
        // OK is reported as 1, the value of QDialog::Accepted.
        EXPECT_EQ(result, 1);
        return box;
    }
};

// The server's own library plays two parts here: it is the program at the head of the box and,
// through the ProgID of one of its classes, also a further file.
TEST_F(AboutDlg, TheProgramsVersionStringsHeadTheBox)
{
    ASSERT_EQ(m_about->put_Executable(BSTR::fromUtf8((programFolder / libraryName).string())), S_OK);
    ASSERT_EQ(m_about->put_Info(BSTR(u"Licensed to the paint shop")), S_OK);
    ASSERT_EQ(m_about->AddProgID(BSTR(u"TorvoTools.FileInfo")), S_OK);
    m_about->AddFile(BSTR::fromUtf8(m_folder.write("notes.txt", "no version").string()));
    // getenv returns null for an unset variable, which equals the default of the parameter: no
    // picture is saved.
    const ShownBox box = showAndRead(*m_about, std::getenv("TORVOTOOLS_ABOUT_PNG"));
    EXPECT_EQ(box.caption, "About Kelvane for Linux");
    EXPECT_EQ(box.productName, "Kelvane for Linux");
    EXPECT_EQ(box.version, std::string("Version ") + KELVANE_FILE_VERSION);
    EXPECT_EQ(box.info, "Licensed to the paint shop");
    // A file without a version is still listed, with a dash in place of the number.
    EXPECT_EQ(box.additional, std::string("libTorvoTools.so, Version ") + KELVANE_FILE_VERSION +
                                  "\nnotes.txt, Version -");
    EXPECT_FALSE(box.listVisibleAtFirst);
    EXPECT_TRUE(box.listVisibleAfterMore);
}

// A plain text file has no version strings, so the fixed words of caption and version line remain,
// each with its trailing blank.
TEST_F(AboutDlg, AProgramWithoutVersionShowsTheWordAlone)
{
    ASSERT_EQ(m_about->put_Executable(BSTR::fromUtf8(m_folder.write("program", "no ELF").string())), S_OK);
    const ShownBox box = showAndRead(*m_about);
    EXPECT_EQ(box.caption, "About ");
    EXPECT_EQ(box.productName, "");
    EXPECT_EQ(box.version, "Version ");
}

// Five names go in and four lines come out: Beta.so equals the earlier beta.so but for case and is
// dropped. The rest are ordered by character code, where Z (0x5A) comes before b (0x62).
TEST_F(AboutDlg, FurtherFilesAreSortedByTheirLinesCapitalsFirst)
{
    // The program has to be set before the files are added, since their bare names are looked up
    // in its folder.
    m_about->put_Executable(BSTR::fromUtf8(m_folder.write("bin/program", "").string()));
    for (const char* name : {"zeta.so", "beta.so", "Alpha.so", "Beta.so", "Zed.so"})
        m_folder.write(std::string("bin/") + name, "");
    for (const char16_t* name : {u"zeta.so", u"beta.so", u"Alpha.so", u"Beta.so", u"Zed.so"})
        m_about->AddFile(BSTR(name));
    const ShownBox box = showAndRead(*m_about);
    EXPECT_EQ(box.additional, "Alpha.so, Version -\nZed.so, Version -\nbeta.so, Version -\nzeta.so, Version -");
}

TEST_F(AboutDlg, FilesAreFoundBesideTheProgramOnceEach)
{
    const std::filesystem::path program = m_folder.write("bin/program", "");
    const std::filesystem::path beside = m_folder.write("bin/helper.so", "");
    // A real second file where names are case-sensitive, so the entry below is dropped as a
    // duplicate and not because it is missing.
    m_folder.write("bin/HELPER.SO", "");
    ASSERT_EQ(m_about->put_Executable(BSTR::fromUtf8(program.string())), S_OK);
    EXPECT_EQ(m_about->AddFile(BSTR(u"helper.so")), S_OK);
    // The full path of the file just added by its bare name; both resolve to the same path and
    // give one line.
    EXPECT_EQ(m_about->AddFile(BSTR::fromUtf8(beside.string())), S_OK);
    EXPECT_EQ(m_about->AddFile(BSTR(u"HELPER.SO")), S_OK);
    // A file that is found nowhere is left out, yet the call succeeds.
    EXPECT_EQ(m_about->AddFile(BSTR(u"nowhere.so")), S_OK);
    // Not in bin, so it is found by the last step of the search, in the program folder.
    EXPECT_EQ(m_about->AddFile(BSTR(u"kvregsvr")), S_OK);
    const ShownBox box = showAndRead(*m_about);
    EXPECT_EQ(box.additional, "helper.so, Version -\nkvregsvr, Version " + std::string(KELVANE_FILE_VERSION));
}

TEST_F(AboutDlg, AProgramThatCannotBeFoundKeepsThePreviousOne)
{
    const std::string program = m_folder.write("program", "").string();
    short result = 0;
    // Nothing is set yet, so there is no program to show.
    EXPECT_EQ(m_about->DoModal(&result), E_PENDING);
    ASSERT_EQ(m_about->put_Executable(BSTR::fromUtf8(program)), S_OK);
    // Succeeds although nothing is found; only the unchanged path below tells the caller.
    EXPECT_EQ(m_about->put_Executable(BSTR(u"missing-program")), S_OK);
    EXPECT_EQ(executable(), program);
    // Null is treated differently from a missing file: it fails and also clears the program, so
    // DoModal is pending again.
    EXPECT_EQ(m_about->put_Executable(BSTR()), E_INVALIDARG);
    EXPECT_EQ(executable(), "<null>");
    EXPECT_EQ(m_about->DoModal(nullptr), E_PENDING);
}

// Setting null stores an empty text, and reading gives an empty string where an unset executable
// gives null.
TEST_F(AboutDlg, InfoIsNeverNull)
{
    BSTR info;
    ASSERT_EQ(m_about->put_Info(BSTR()), S_OK);
    EXPECT_EQ(m_about->get_Info(&info), S_OK);
    EXPECT_EQ(shown(info), "");
    EXPECT_EQ(m_about->get_Info(nullptr), E_POINTER);
    EXPECT_EQ(m_about->AddFile(BSTR()), E_INVALIDARG);
    EXPECT_EQ(m_about->AddProgID(BSTR()), E_INVALIDARG);
}

// A copy of the server in a folder of its own with a German translation beside it, registered in place of
// the built one; the copy chooses its language at its first class-object request.
class AboutDlgLanguage : public ToolsFixture {
protected:
    // Returns the version line of a box shown by the copied server. The translation has to be in
    // place before the object is created, because creation makes the class-object request at which
    // the language is loaded.
    std::string versionLineWith(const std::string& translation)
    {
        const std::filesystem::path folder = m_folder.path() / "program";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(programFolder / libraryName, folder / libraryName);
        // Either translation gets the same name beside the library, so the two tests differ only
        // in the content of that file.
        std::filesystem::copy_file(testing_support::BuildFolders::inBuild(KELVANE_TRANSLATIONS) + "/" + translation,
                                   folder / "libTorvoTools_deu.qm");
        registerLibrary(folder / libraryName);
        com::ComPtr<IAboutDlg> about = create<IAboutDlg>(u"TorvoTools.AboutDlg");
        // The copy is also the program shown, so the line carries the build's version after the
        // translated word.
        about->put_Executable(BSTR::fromUtf8((folder / libraryName).string()));
        std::string version;
        whenShown("About", [&version](QDialog& dialog) {
            version = dialog.findChild<QLineEdit*>("Version")->text().toStdString();
            dialog.accept();
        });
        short result = 0;
        EXPECT_EQ(about->DoModal(&result), S_OK);
        return version;
    }

    // LC_ALL and LC_MESSAGES take precedence over LANG, so a setting on the test machine would
    // otherwise hide the German one. The base fixture is constructed before these members and
    // destroyed after them.
    testing_support::ScopedEnvironmentVariable m_all{"LC_ALL", nullptr};
    testing_support::ScopedEnvironmentVariable m_messages{"LC_MESSAGES", nullptr};
    testing_support::ScopedEnvironmentVariable m_lang{"LANG", "de_DE.UTF-8"};
};

// The German word in front of the number shows that the translation was loaded.
TEST_F(AboutDlgLanguage, ATranslationOfTheSameBuildIsUsed)
{
    EXPECT_EQ(versionLineWith("TorvoTools_deu_same.qm"), std::string("Fassung ") + KELVANE_FILE_VERSION);
}

// With a translation from another build the server keeps its English text, even though the
// environment still asks for German.
TEST_F(AboutDlgLanguage, ATranslationOfAnotherBuildIsIgnored)
{
    EXPECT_EQ(versionLineWith("TorvoTools_deu_other.qm"), std::string("Version ") + KELVANE_FILE_VERSION);
}

} // namespace

} // namespace torvotoolstest
