// The control's module: what registration writes and removes, when the library may be unloaded, its
// language file, the user's decimal separator and the shell's form of a path.

#include "BrushEditorFixture.h"

#include "Components/Controls/TorvoBrushEditor/CShellPath.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/ServerExports.h"
#include "Platform/Registry/ScopedKey.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/IControlWidget.h"
#include "Shared/Language/ThreadLocale.h"

#include <QLocale>
#include <QWidget>

#include <dlfcn.h>

#include <fstream>
#include <memory>

namespace brusheditortest {

namespace {

using torvobrush::CShellPath;
using torvobrush::CTorvoBrushEditorApp;

// A missing value gives a marker text, so it can't be confused with one that is present but empty.
std::string registered(const std::u16string& key, const std::u16string& valueName = {})
{
    const auto value = com::RegistryText::read(HKEY_CLASSES_ROOT, key, valueName);
    return value ? platform::CodePage::utf16ToUtf8(*value) : "<missing>";
}

// For keys that count by their mere presence and need not hold a value, which registered would
// report as missing.
bool keyExists(const std::u16string& key)
{
    platform::ScopedKey opened;
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, opened.put()) == ERROR_SUCCESS;
}

class BrushEditorModule : public BrushEditorFixture {};

TEST_F(BrushEditorModule, RegistrationWritesTheControlsEntriesAndUnregistrationRemovesThem)
{
    // The expected entries repeat this full path, so it must be the same text that is handed to
    // the registration.
    const std::string library = (programFolder / controlLibrary).string();
    registerLibrary(library);
    const std::u16string control = u"CLSID\\{B8354FBE-78CC-11D4-8D4E-000629A9D78C}";
    const std::u16string typeLibrary = u"TypeLib\\{B8354FD6-78CC-11D4-8D4E-000629A9D78C}";
    const std::u16string page = u"CLSID\\{B8354FD9-78CC-11D4-8D4E-000629A9D78C}";
    // An empty value name stands for the default value of the key. The list serves twice: each
    // entry must match after registration and be missing after removal.
    const struct {
        std::u16string key;
        std::u16string valueName;
        std::string value;
    } entries[] = {
        {control, u"", "TorvoBrushEditor Control"},
        {control + u"\\ProgID", u"", "TORVOBRUSHEDITOR.TorvoBrushEditorCtrl.1"},
        {control + u"\\InprocServer32", u"", library},
        {control + u"\\InprocServer32", u"ThreadingModel", "Apartment"},
        {control + u"\\TypeLib", u"", "{B8354FD6-78CC-11D4-8D4E-000629A9D78C}"},
        {control + u"\\MiscStatus\\1", u"", "131473"},
        {control + u"\\Version", u"", "1.0"},
        {control + u"\\ToolboxBitmap32", u"", library + ", 1"},
        {u"TORVOBRUSHEDITOR.TorvoBrushEditorCtrl.1\\CLSID", u"", "{B8354FBE-78CC-11D4-8D4E-000629A9D78C}"},
        {typeLibrary + u"\\1.0", u"", "TorvoBrushEditor ActiveX Control module"},
        {typeLibrary + u"\\1.0\\0\\linux", u"", library},
        {page, u"", "TorvoBrushEditor Property Page"},
        {u"TORVOBRUSHEDITOR.TorvoBrushEditorPropPage.1\\CLSID", u"", "{B8354FD9-78CC-11D4-8D4E-000629A9D78C}"},
    };
    for (const auto& entry : entries)
        EXPECT_EQ(registered(entry.key, entry.valueName), entry.value) << platform::CodePage::utf16ToUtf8(entry.key);
    // Under COM's conventions the Control key marks the class as a control, and an Insertable key
    // would offer it in lists of objects to insert into documents.
    EXPECT_TRUE(keyExists(control + u"\\Control"));
    EXPECT_FALSE(keyExists(control + u"\\Insertable"));

    unregisterLibrary(library);
    for (const auto& entry : entries)
        EXPECT_EQ(registered(entry.key, entry.valueName), "<missing>") << platform::CodePage::utf16ToUtf8(entry.key);
    // Missing values alone could still leave empty keys behind, so the three top keys must be gone
    // as well.
    for (const std::u16string& gone : {control, typeLibrary, page})
        EXPECT_FALSE(keyExists(gone)) << platform::CodePage::utf16ToUtf8(gone);
}

TEST_F(BrushEditorModule, TheLibraryStaysWhileAControlOrItsWindowLives)
{
    registerControlAndLineEditor();
    const std::string library = (programFolder / controlLibrary).string();
    // Loading a file that is already loaded gives the same copy, so the function found below
    // answers for the very module that serves createControl. This handle also keeps the code in
    // memory while canUnloadNow is being called.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr);
    const auto canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
    ASSERT_NE(canUnloadNow, nullptr);
    {
        const com::ComPtr<IDispatch> control = createControl();
        ASSERT_TRUE(control);
        // One living control is enough to hold the library. Once the block has released it, the
        // answer turns to S_OK.
        EXPECT_EQ(canUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(canUnloadNow(), S_OK);

    // Declared outside the block so that it outlives the control and the widget interface.
    std::unique_ptr<QWidget> window;
    {
        const com::ComPtr<IDispatch> control = createControl();
        com::ComPtr<IControlWidget> widget;
        ASSERT_EQ(control->QueryInterface(com::interfaceId<IControlWidget>(), widget.putVoid()), S_OK);
        window.reset(widget->widget(nullptr));
    }
    ASSERT_TRUE(window);
    // Only the window is left now. Its code lies in the library, so unloading at this point would
    // leave it with functions that no longer exist.
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    window.reset();
    EXPECT_EQ(canUnloadNow(), S_OK);
    // Comes last, after the window is gone and canUnloadNow has been called for the last time.
    dlclose(handle);
}

// A fresh copy of the library with a German translation beside it. The thread keeps the locale it was given
// or first read: it takes the German environment's, and gets back the one it had when the test ends.
class BrushEditorLanguage : public BrushEditorFixture {
protected:
    // The locale belongs to the thread, not to the fixture, so without this the later tests would
    // run with the German one.
    ~BrushEditorLanguage() override { QorLanguage::SetThreadLocale(m_previousLocale); }

    // Both translations are copied under the same name, so the two tests differ only in the
    // content of the file. The copy must be in place before createControl, since that is when the
    // library looks for its language.
    std::string headingsWith(const std::string& translation)
    {
        const std::filesystem::path folder = registerFreshControlLibrary();
        std::filesystem::copy_file(testing_support::BuildFolders::inBuild(KELVANE_TRANSLATIONS) + "/" + translation,
                                   folder / "libTorvoBrushEditor_deu.qm");
        // By now the members have set the environment to German, and this makes the thread take
        // its locale from there.
        QorLanguage::SetThreadLocale(QorLanguage::LOCALE_USER_DEFAULT);
        const com::ComPtr<IDispatch> control = createControl();
        return control ? headingsOf(control.get()) : "<no control>";
    }

    // Members are initialised in the order they are declared. This one has to stay first: read
    // after the variables below were changed, it could pick up the German locale as the one to
    // restore.
    const QorLanguage::LCID m_previousLocale = QorLanguage::GetThreadLocale();
    // LC_ALL and LC_MESSAGES both take precedence over LANG, so neither may be set if LANG is to
    // decide.
    testing_support::ScopedEnvironmentVariable m_all{"LC_ALL", nullptr};
    testing_support::ScopedEnvironmentVariable m_messages{"LC_MESSAGES", nullptr};
    testing_support::ScopedEnvironmentVariable m_lang{"LANG", "de_DE.UTF-8"};
};

TEST_F(BrushEditorLanguage, ATranslationOfTheSameBuildIsLoaded)
{
    EXPECT_EQ(headingsWith("TorvoBrushEditor_deu_same.qm"), "Farbe|Zerstäubung|Form|HS|Drehzahl|Kommentar");
}

TEST_F(BrushEditorLanguage, ATranslationOfAnotherBuildIsNot)
{
    // The file is present and German, yet the built-in English headings appear: a translation from
    // a different build is passed over as a whole.
    EXPECT_EQ(headingsWith("TorvoBrushEditor_deu_other.qm"), "Fluid|Atom|Shape|HV|Rotation|Comment");
}

class DecimalSeparator : public BrushEditorFixture {
protected:
    // The default locale holds for the whole process, so it is put back for the tests that follow.
    ~DecimalSeparator() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(DecimalSeparator, PointsTurnIntoTheUsersSeparatorAndBack)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CTorvoBrushEditorApp app;
    // The separator is a point until InitInstance reads the default locale. A later change of
    // locale takes effect only when InitInstance runs again, as it does further down.
    EXPECT_EQ(app.GetDecimal(), u'.');
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.GetDecimal(), u',');
    // The first column picks the direction. In "1,2,3" every comma is replaced, not just the
    // first, and a text without a separator stays as it is and gives false.
    const struct {
        bool toLocale;
        std::u16string text;
        std::u16string result;
        bool replaced;
    } cases[] = {
        {true, u"12.5", u"12,5", true},
        {true, u"12", u"12", false},
        {true, u"1.5E-005", u"1,5E-005", true},
        {true, u"", u"", false},
        {false, u"12,5", u"12.5", true},
        {false, u"12", u"12", false},
        {false, u"1,2,3", u"1.2.3", true},
    };
    for (const auto& item : cases) {
        std::u16string text = item.text;
        // Both functions change the text in place and return whether they found something to
        // replace.
        const bool replaced = item.toLocale ? app.DotToLocale(text) : app.LocaleToDot(text);
        EXPECT_EQ(text, item.result) << platform::CodePage::utf16ToUtf8(item.text);
        EXPECT_EQ(replaced, item.replaced) << platform::CodePage::utf16ToUtf8(item.text);
    }

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(app.InitInstance());
    std::u16string text = u"12.5";
    // Here the user's separator is itself a point. The result is still true although the text
    // looks the same, so it means that a point was found, not that the text differs.
    EXPECT_TRUE(app.DotToLocale(text));
    EXPECT_EQ(text, u"12.5");
}

TEST(ShellPath, GivesTheFullPathOfAnExistingFileAndSaysWhenThereIsNone)
{
    testing_support::TemporaryFolder folder;
    // The temporary folder may be reached through a symbolic link. Resolving it first keeps that
    // from showing up as a difference in the comparison.
    const std::filesystem::path real = std::filesystem::canonical(folder.path());
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(real / "Front.prg") << "MODULE Front\n";
    const std::u16string full = platform::CodePage::utf8ToUtf16((real / "Front.prg").string());
    const CShellPath shell;
    // The "." in the middle of the path must be gone from the result.
    EXPECT_EQ(shell.GetLongPath(platform::CodePage::utf8ToUtf16((real / "." / "Front.prg").string())), full);
    // A failure is reported as the returned text itself, so a caller has to compare with it.
    EXPECT_EQ(shell.GetLongPath(platform::CodePage::utf8ToUtf16((real / "Missing.prg").string())),
              u"Error: Path not found!");
    // The bare name doesn't lead to the temporary folder, so it counts as not found. An empty
    // path, below, is no error and stays empty.
    EXPECT_EQ(shell.GetLongPath(u"Front.prg"), u"Error: Path not found!");
    EXPECT_EQ(shell.GetLongPath(u""), u"");

    // Linked into this test program, the module is the program.
    EXPECT_EQ(CTorvoBrushEditorApp().GetModulePath(),
              platform::CodePage::utf8ToUtf16(std::filesystem::canonical("/proc/self/exe").string()));
}

} // namespace

} // namespace brusheditortest
