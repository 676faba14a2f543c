/*
 * Checks how the shell picks, records and offers its languages, and how it finds and opens its
 * help. A language comes from the profile or the /L= argument, is looked up in the registry's list
 * of installed languages where the check applies, and then needs a usable translation file beside
 * the program; otherwise the start falls back to English. Tests therefore write registry and
 * profile before the start that reads them, and queue a message box answer before the call that
 * shows the box. Results are read from the language code, the prompts, the registry or, for a
 * program run as its own process, the trace file.
 */
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/InstalledLanguages.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/ServerProcess.h"
#include "Shared/Registry/CRegistry.h"

#include <QUrl>

#include <algorithm>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kelvanetest {
namespace {

using namespace std::chrono_literals;
using kelvane::CKelvaneApp;
using testing_support::ChildProcess;

// Each installed language is one value under this key, named after the language.
const char* const languagesKey = "SOFTWARE\\Qor\\Zidarudu\\Yx\\Kelvane\\Languages";

class KelvaneLanguage : public ShellFixture {
protected:
    // Writes the language as both the name and the data of the value, the form that the
    // registration test reads back.
    static void installLanguage(const std::string& language)
    {
        kvshared::CRegistry<std::string> languages;
        languages.Open(HKEY_LOCAL_MACHINE, languagesKey);
        languages.SetValue(language, language);
    }
    // startApp also provides the application object, which is why a test can use m_app after this
    // call.
    void setProfileLanguage(const std::string& language)
    {
        startApp().WriteProfileString("Settings", "Language", language);
    }
};

struct QuotedLanguageCase {
    const char* stored;
    const char* language;
};

TEST_F(KelvaneLanguage, TheProfilesLanguageLosesItsEnclosingQuotes)
{
    // A quote at the front is dropped, with or without a partner at the end. A quote at the end
    // alone is kept, so only an opening quote starts the stripping.
    const QuotedLanguageCase cases[] = {
        {"\"German\"", "German"}, {"\"German", "German"}, {"German\"", "German\""}, {"German", "German"}, {"", ""},
    };
    for (const QuotedLanguageCase& test : cases) {
        SCOPED_TRACE(test.stored);
        setProfileLanguage(test.stored);
        EXPECT_EQ(m_app->ProfileLanguage(), test.language);
    }
}

TEST_F(KelvaneLanguage, OnlyAnInstalledLanguageIsKept)
{
    installLanguage("German");

    EXPECT_EQ(CKelvaneApp::InstalledLanguageOr("German"), "German");
    EXPECT_EQ(CKelvaneApp::InstalledLanguageOr("French"), "English");
}

// Unlike the other tests that start the application, this one does not call registerComponents, so
// the start finds no tools server.
TEST_F(KelvaneLanguage, WithoutTheToolsServerTheStartUpEndsWithAMessageAndNoWindow)
{
    m_prompts.answerMessageBox(IDOK);

    EXPECT_FALSE(initInstance());

    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "TorvoTools.dll not correct installed.");
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Error");
    EXPECT_EQ(m_prompts.prompts()[0].icon, MB_ICONERROR);
    // The start must give up before it makes the main window.
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}

// One start: what the profile holds, whether German is recorded as installed, the command line,
// and the three-letter code expected afterwards.
struct StartLanguageCase {
    const char* label;
    const char* profileLanguage;
    bool installed;
    std::vector<std::string> arguments;
    const char* code;
};

TEST_F(KelvaneLanguage, TheStartUpSetsTheThreadsLanguage)
{
    const StartLanguageCase cases[] = {
        {"an installed language in quotes", "\"German\"", true, {}, "deu"},
        {"a language not installed gives English", "German", false, {}, "eng"},
        {"L= is taken without the check", "English", false, {"/L=German"}, "deu"},
    };
    for (const StartLanguageCase& test : cases) {
        SCOPED_TRACE(test.label);
        // Every case gets a registry of its own; otherwise German installed by the first case
        // would still be there for the second. The components have to be registered again in each
        // new store.
        testing_support::TemporaryRegistryStore store;
        registerComponents();
        if (test.installed)
            installLanguage("German");
        setProfileLanguage(test.profileLanguage);

        ASSERT_TRUE(initInstance(test.arguments));

        EXPECT_EQ(CKelvaneApp::GetLanguageCode(), test.code);
        EXPECT_TRUE(m_app->m_pMainWnd->isVisible());
        // Ends the application while the case's registry still exists, so that the next case
        // begins with a new one.
        m_app.reset();
    }
}

// Sorts the names so that the comparison does not depend on the order in which the registry lists
// them.
std::vector<std::string> valueNames(const kvshared::CRegistry<std::string>& key)
{
    std::vector<std::string> names;
    for (DWORD index = 0; index < key.GetValueCount(); ++index)
        names.push_back(key.GetValueName(index));
    std::sort(names.begin(), names.end());
    return names;
}

// Splits a list such as "English|German" at the bars and sorts it, so the order in which the
// languages are offered does not matter.
std::vector<std::string> sortedLanguages(const std::string& list)
{
    std::vector<std::string> languages;
    std::istringstream items(list);
    for (std::string language; std::getline(items, language, '|');)
        languages.push_back(language);
    std::sort(languages.begin(), languages.end());
    return languages;
}

// Lays out a program with several translation files and checks first what registration records and
// then what is offered from the record.
TEST_F(KelvaneLanguage, RegistrationRecordsExactlyTheTranslationsOfTextsBesideTheProgram)
{
    const std::filesystem::path program = writeFile("suite/Kelvane");
    const std::filesystem::path ofTexts = programFolder / "KelvaneShellTests_deu.qm";
    // Of these files only the German and French ones are recorded. The Italian one has the texts
    // but is left out, Other_jpn carries another program's name, and Kelvane_esp lies one folder
    // above the program.
    const std::pair<const char*, std::filesystem::path> translations[] = {
        {"suite/Kelvane_deu.qm", ofTexts},
        {"suite/Kelvane_fra.qm", ofTexts},
        {"suite/Kelvane_ita.qm", ofTexts},
        {"suite/Other_jpn.qm", ofTexts},
        {"Kelvane_esp.qm", ofTexts},
        {"suite/Kelvane_chs.qm", programFolder / "KelvaneShellTests_chs.qm"}, // only its version
        {"suite/Kelvane_cht.qm", programFolder / "KelvaneShellTests_esp.qm"}, // no translation
    };
    // writeFile makes the target and its folder and returns the path, so the file already exists
    // when the copy starts and has to be overwritten.
    for (const auto& [file, source] : translations)
        std::filesystem::copy_file(source, writeFile(file), std::filesystem::copy_options::overwrite_existing);
    // Recorded before, its translation removed since; and a language that is none of the suite's.
    installLanguage("Japanese");
    installLanguage("Klingon");

    kelvane::InstalledLanguages::Record(program);

    kvshared::CRegistry<std::string> languages;
    ASSERT_TRUE(languages.OpenForReading(HKEY_LOCAL_MACHINE, languagesKey));
    // Recording also tidies up: Japanese goes because its file is gone, while Klingon stays
    // because it is not one of the suite's languages.
    EXPECT_EQ(valueNames(languages), (std::vector<std::string>{"French", "German", "Klingon"}));
    EXPECT_EQ(languages.GetValue("German"), "German");
    // Recorded by a registration that counted every translation file.
    installLanguage("Chinese Simplified");
    // A recorded name is not enough to be offered: Chinese Simplified and Klingon both stand in
    // the registry and are left out. English is offered without being recorded.
    EXPECT_EQ(sortedLanguages(kelvane::InstalledLanguages::Offered(program)),
              (std::vector<std::string>{"English", "French", "German"}));
}

// The build makes no translation of the program's texts, and a translation file that would change none of them
// is no language to offer.
TEST_F(KelvaneLanguage, TheRegisteredProgramOffersOnlyLanguagesThatTranslateItsTexts)
{
    // The real program registers itself in its own process; exit code 0 is required before its
    // result is looked at.
    ASSERT_EQ(ChildProcess::run({kelvaneProgram.string(), "-RegServer"}), 0);

    EXPECT_EQ(kelvane::InstalledLanguages::Offered(kelvaneProgram), "English");
}

// A language asked for by profile or argument, with the file that fails and the end of the
// sentence that says why.
struct UnusableTranslationCase {
    const char* language;
    std::vector<std::string> arguments;
    const char* file;
    const char* reason;
};

TEST_F(KelvaneLanguage, ATranslationThatCannotServeTheProgramIsReportedAndTheProgramStartsInEnglish)
{
    // The three reasons differ: a file from another build, a file that is no translation, and no
    // file at all. The last case asks through the argument while the profile says English, and
    // must give the same report.
    const UnusableTranslationCase cases[] = {
        {"French", {}, "KelvaneShellTests_fra.qm", "was made for another build of the program."},
        {"Spanish", {}, "KelvaneShellTests_esp.qm", "cannot be read as a translation."},
        {"Japanese", {}, "KelvaneShellTests_jpn.qm", "is missing."},
        {"English", {"/L=Japanese"}, "KelvaneShellTests_jpn.qm", "is missing."},
    };
    registerComponents();
    for (const UnusableTranslationCase& test : cases) {
        SCOPED_TRACE(test.language + (test.arguments.empty() ? std::string() : " " + test.arguments.front()));
        installLanguage(test.language);
        setProfileLanguage(test.language);
        m_prompts.answerMessageBox(IDOK);
        // The prompts add up over the cases, so each case checks that exactly one has been added.
        const std::size_t promptsBefore = m_prompts.prompts().size();

        ASSERT_TRUE(initInstance(test.arguments));

        ASSERT_EQ(m_prompts.prompts().size(), promptsBefore + 1);
        EXPECT_EQ(m_prompts.prompts().back().text, "The translation file [" + (programFolder / test.file).string() +
                                                        "] " + test.reason + " Kelvane starts in English.");
        EXPECT_EQ(m_prompts.prompts().back().caption, "Error");
        // The unusable file does not stop the start: the window still opens, and the language is
        // English.
        EXPECT_EQ(CKelvaneApp::GetLanguageCode(), "eng");
        EXPECT_TRUE(m_app->m_pMainWnd->isVisible());
        m_app.reset();
    }
}

// The trace line names the program that wrote it, so it is looked for in the trace file of a real start.
class KelvaneLanguageTrace : public ShellFixture {
protected:
    // Registers the trace server and points it at a file in the test's folder. Both values must be
    // written before the program starts, so that its first lines are already recorded there.
    KelvaneLanguageTrace()
    {
        registerComponents();
        EXPECT_EQ(ChildProcess::run({(programFolder / "TorvoTrace").string(), "-RegServer"}), 0);
        kvshared::CRegistry<std::string> trace;
        trace.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qor\\Zidarudu\\Yx\\TorvoTrace");
        trace.SetValue("Location", traceFile());
        trace.SetDWordValue("Enable", 1);
    }
    // The trace server is a process of its own and is not ended by killing the program, so it is
    // stopped here.
    ~KelvaneLanguageTrace() override { testing_support::ServerProcess::kill(programFolder / "TorvoTrace"); }

    std::string traceFile() const { return (m_folder.path() / "Trace.txt").string(); }
    // Reads the file from the start on each call, so it can be polled while the server writes. As
    // long as there is no file the result is empty.
    std::string traceText() const
    {
        std::ifstream file(traceFile());
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The folder is declared before the variable that uses its path. Both exist before the
    // constructor's body runs, so the processes started there already inherit the private runtime
    // folder.
    testing_support::TemporaryFolder m_runtime;
    testing_support::ScopedEnvironmentVariable m_runtimeVariable{"XDG_RUNTIME_DIR", m_runtime.path().c_str()};
};

TEST_F(KelvaneLanguageTrace, ALanguageNotInstalledIsTracedByTheProgram)
{
    // German is set in the profile but not installed, which is what the program has to trace.
    startApp().WriteProfileString("Settings", "Language", "German");
    const std::string expected =
        "2 Kelvane:CKelvaneApp::InitInstance(): Trying to set language 'German' which is not installed.";

    // The program is spawned and not run to its end, because it would go on running; the test
    // watches the trace file for up to 30 seconds instead.
    const pid_t program = ChildProcess::spawn({kelvaneProgram.string()});
    ASSERT_GT(program, 0);
    const bool traced =
        ChildProcess::waitUntil([&] { return traceText().find(expected) != std::string::npos; }, 30s);
    ::kill(program, SIGKILL);
    // Collects the killed process, so that none is left over when the test ends.
    ChildProcess::waitForExit(program);

    // Checked after the program is gone, so a failure does not leave it running; the message shows
    // what was traced instead.
    EXPECT_TRUE(traced) << traceText();
}

} // namespace
} // namespace kelvanetest

namespace kelvanetest {
namespace {

class KelvaneHelp : public ShellFixture {};

TEST_F(KelvaneHelp, TheHelpInTheThreadsLanguageIsPreferredAndAMissingOneIsReported)
{
    const std::string name = (m_folder.path() / "Kelvane").string();
    writeFile("Kelvane_deu.pdf");

    // Only the German file exists. For French the plain name is returned without asking whether
    // that file is there; ShowHelp reports a missing one.
    EXPECT_EQ(kelvane::CTorvoApp::HelpFileFor(name, "deu"), name + "_deu.pdf");
    EXPECT_EQ(kelvane::CTorvoApp::HelpFileFor(name, "fra"), name + ".pdf");
    EXPECT_EQ(kelvane::CTorvoApp::HelpFileFor(name, ""), name + ".pdf");

    m_prompts.answerMessageBox(IDOK);
    // ShowHelp takes the path without its extension and names the complete file in its message.
    startApp().ShowHelp((m_folder.path() / "Missing").string());
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "Helpfile not found at [" + (m_folder.path() / "Missing.pdf").string() + "].");
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Error");
}

TEST_F(KelvaneHelp, AHelpFileThatIsNoPdfIsReportedWithItsPath)
{
    // The extension is right and the content is not, so the check has to read the file.
    const std::string notes = writeFile("Notes.pdf", "Notes, not a PDF");
    m_prompts.answerMessageBox(IDOK);
    startApp().ShowHelp((m_folder.path() / "Notes").string());
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "The help file [" + notes + "] is not a PDF file.");
    // Three bytes are fewer than the opening mark "%PDF", so a file that ends too early must be
    // refused as well.
    EXPECT_FALSE(kelvane::CTorvoApp::IsPdfFile(writeFile("short.pdf", "%PD")));
}

// The help the program ships is the user's guide. F1 hands it to the desktop's opener, xdg-open; a machine without
// a desktop has none, and the PDF viewer the setup installs shows it; with neither the user learns what to install.
TEST_F(KelvaneHelp, TheShippedHelpIsTheUsersGuideAndIsOpenedWithTheSystemsViewer)
{
    const std::filesystem::path help = programFolder / "Kelvane.pdf";
    ASSERT_TRUE(kelvane::CTorvoApp::IsPdfFile(help.string())) << help;
    // The look into the guide's text needs pdftotext; on a machine without it this part is left
    // out and the rest still runs.
    if (std::filesystem::exists("/usr/bin/pdftotext")) {
        const std::string text = (m_folder.path() / "help.txt").string();
        EXPECT_EQ(testing_support::ChildProcess::run({"/usr/bin/pdftotext", help.string(), text}), 0);
        EXPECT_NE(testing_support::TemporaryFolder::read(text).find("Kelvane User's Guide"), std::string::npos);
    }
    // The desktop's opener is given a file URL, while the viewer is given the plain path; the
    // cases below expect that difference.
    const std::string url = QUrl::fromLocalFile(help.c_str()).toString().toStdString();
    struct Case {
        const char* label;
        std::vector<const char*> programs;
        // The program that shows the help and what it is given; none when the user is told.
        const char* shows;
        std::string argument;
    } const cases[] = {
        {"a desktop", {"xdg-open", "qpdfview"}, "xdg-open", url},
        {"no desktop", {"qpdfview"}, "qpdfview", help.string()},
        {"no viewer", {}, nullptr, {}},
    };
    kelvane::CKelvaneApp& app = startApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Only the programs of the case are on the search path; each writes what it was given to a file of its name.
        const std::filesystem::path bin = m_folder.path() / c.label;
        std::filesystem::create_directories(bin);
        for (const char* program : c.programs) {
            // The script starts /bin/sh by its full path, since the search path will hold nothing
            // but the case's folder. The quotes around the output path are needed because the
            // labels contain spaces.
            const std::string opener = writeFile(std::string(c.label) + "/" + program,
                                                 "#!/bin/sh\nprintf '%s' \"$1\" > '" + (bin / program).string() +
                                                     ".txt'\n");
            // Without the execute permission the script could not be started and would count as a
            // missing program.
            std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        }
        // Replaces the search path for this turn of the loop only, so viewers installed on the
        // machine cannot be picked.
        const testing_support::ScopedEnvironmentVariable searchPath("PATH", bin.c_str());
        if (!c.shows)
            m_prompts.answerMessageBox(IDOK);
        const std::size_t before = m_prompts.prompts().size();

        app.ShowHelp((programFolder / "Kelvane").string());

        if (!c.shows) {
            ASSERT_EQ(m_prompts.prompts().size(), before + 1);
            EXPECT_EQ(m_prompts.prompts().back().text,
                      "Error opening help file: no program to show PDF files could be started. Install a PDF viewer, "
                      "for example the package qpdfview. The help is [" +
                          help.string() + "].");
            // No program was started in this case, so there is no output file to wait for.
            continue;
        }
        EXPECT_EQ(m_prompts.prompts().size(), before);
        const std::filesystem::path opened = bin / (std::string(c.shows) + ".txt");
        // The opener's redirection makes the file before it writes the path into it.
        EXPECT_TRUE(testing_support::ChildProcess::waitUntil(
            [&] { return !testing_support::TemporaryFolder::read(opened).empty(); }, 30s));
        EXPECT_EQ(testing_support::TemporaryFolder::read(opened), c.argument);
        // In the desktop case qpdfview is available too, but must not be started once xdg-open has
        // taken the help.
        for (const char* program : c.programs) {
            if (program != std::string(c.shows)) {
                EXPECT_FALSE(std::filesystem::exists(bin / (std::string(program) + ".txt"))) << program;
            }
        }
    }
}

} // namespace
} // namespace kelvanetest
