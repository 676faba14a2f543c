// The station object: its file, its name, and the speed it shows in metres per minute and keeps in
// millimetres per second; the dialog answered on the offscreen platform.

#include "Platform/Testing/BuildFolders.h"
#include "TorvoFactoryFixture.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Shared/Language/ThreadLocale.h"

namespace torvofactorytest {

namespace {

using namespace TORVOFACTORYLib;

class Station : public TorvoFactoryFixture {
protected:
    com::ComPtr<IStation> loaded(const std::string& speedElement)
    {
        write("S/Station.xml", "<Station><Name>Line 1</Name>" + speedElement + "</Station>");
        com::ComPtr<IStation> station = newStation();
        EXPECT_EQ(station->Load(BSTR::fromUtf8(path("S/Station.xml"))), S_OK);
        return station;
    }
};

} // namespace

// Metres per minute become millimetres per second by 1000 / 60: 6 gives 100, and 1 gives 16.6667.
// The other way, the stored 5 is shown as 5 * 60 / 1000 = 0.3. The saved text has at most six
// significant digits, so 1000 gives 16666.7. 1000 and 0.001 are accepted, the latter with blanks
// around it, while the next test has 1000.5 and 0.0005 refused.
TEST_F(Station, ShowsTheSpeedInMetresPerMinuteAndSavesMillimetresPerSecond)
{
    const struct {
        std::string entered;
        std::string saved;
    } cases[] = {{"6", "100"}, {"1", "16.6667"}, {"1000", "16666.7"}, {" 0.001 ", "0.0166667"}};
    for (const auto& c : cases) {
        // A new station for each case, so that the dialog opens with the stored 5 and not with the
        // speed entered before.
        com::ComPtr<IStation> station = loaded("<Conveyor><Speed>5</Speed></Conveyor>");
        std::string shown;
        EXPECT_EQ(configure(*station, "CDlgConfigureStation",
                            [&](QDialog& dialog) {
                                shown = textOf(dialog, "speed");
                                setText(dialog, "speed", c.entered);
                                click(dialog, "ok");
                            }),
                  S_OK);
        EXPECT_EQ(shown, "0.3");
        EXPECT_EQ(station->SaveAs(BSTR::fromUtf8(path("S/Station.xml"))), S_OK);
        EXPECT_NE(read("S/Station.xml").find("<Speed>" + c.saved + "</Speed>"), std::string::npos) << c.entered;
    }
}

TEST_F(Station, ASpeedOutOfRangeOrNoNumberKeepsTheDialogOpen)
{
    com::ComPtr<IStation> station = loaded("");
    for (const char* refused : {"0.0005", "1000.5", "fast", "5 m"}) {
        // One answer is laid ready for the message box that the refused text brings up; the count
        // after the loop expects one prompt for each of the four texts.
        m_prompts.answerMessageBox(IDOK);
        bool stayedOpen = false;
        EXPECT_EQ(configure(*station, "CDlgConfigureStation",
                            [&](QDialog& dialog) {
                                // The file has no speed, which counts as 0. The check runs in each
                                // round on the same station, so it also shows that a refused entry
                                // leaves nothing behind.
                                EXPECT_EQ(textOf(dialog, "speed"), "0");
                                setText(dialog, "speed", refused);
                                click(dialog, "ok");
                                // Read before the cancel, which hides the dialog. Without that
                                // cancel, whenDialogShown would report a dialog left open.
                                stayedOpen = dialog.isVisible();
                                click(dialog, "cancel");
                            }),
                  S_FALSE);
        EXPECT_TRUE(stayedOpen) << refused;
    }
    EXPECT_EQ(m_prompts.prompts().size(), 4u);
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(Station, NameAndNew)
{
    com::ComPtr<IStation> station = loaded("<Conveyor><Speed>7.5</Speed></Conveyor>");
    EXPECT_EQ(station->get_strName(nullptr), E_POINTER);
    BSTR name;
    EXPECT_EQ(station->get_strName(&name), S_OK);
    EXPECT_EQ(name.toUtf8(), "Line 1");
    EXPECT_EQ(station->New(), S_OK);
    EXPECT_EQ(station->get_strName(&name), S_OK);
    EXPECT_EQ(name.toUtf8(), "");
    // The angle brackets and the ampersand have a meaning in XML, so this name comes back intact
    // only if the save escapes it and the load undoes that.
    EXPECT_EQ(station->put_strName(BSTR::fromUtf8("Line <2> & \"3\"")), S_OK);
    EXPECT_EQ(station->SaveAs(BSTR::fromUtf8(path("T/Station.xml"))), E_FAIL) << "no folder T";
    std::filesystem::create_directories(path("T"));
    EXPECT_EQ(station->SaveAs(BSTR::fromUtf8(path("T/Station.xml"))), S_OK);
    // Loaded by a second object, so that the name must come from the file and not from the memory
    // of the first.
    com::ComPtr<IStation> again = newStation();
    EXPECT_EQ(again->Load(BSTR::fromUtf8(path("T/Station.xml"))), S_OK);
    EXPECT_EQ(again->get_strName(&name), S_OK);
    EXPECT_EQ(name.toUtf8(), "Line <2> & \"3\"");
    EXPECT_NE(read("T/Station.xml").find("<Speed>7.5</Speed>"), std::string::npos) << "New keeps the speed";
}

TEST_F(Station, LoadRefusesWhatIsNoNamedStation)
{
    // A station element alone is not enough: an empty name is refused as well.
    write("no-name/Station.xml", "<Station><Name></Name></Station>");
    write("broken/Station.xml", "<Station><Name>X");
    write("robot/Station.xml", "<Robot><Name>R</Name></Robot>");
    // A name with no station element around it: the station could not be saved in its place.
    write("bare-name/Station.xml", "<Name>S6</Name>");
    // A speed that is no number does not stop the load; the end of the test shows what it became.
    com::ComPtr<IStation> station = loaded("<Conveyor><Speed>slow</Speed></Conveyor>");
    for (const std::string file : {"", "missing/Station.xml", "no-name/Station.xml", "broken/Station.xml",
                                   "robot/Station.xml", "bare-name/Station.xml"})
        EXPECT_EQ(station->Load(BSTR::fromUtf8(file.empty() ? file : path(file))), E_FAIL) << file;
    BSTR name;
    EXPECT_EQ(station->get_strName(&name), S_OK);
    EXPECT_EQ(name.toUtf8(), "Line 1") << "a refused load changes nothing";
    EXPECT_EQ(station->SaveAs(BSTR()), E_FAIL);
    // SaveAs also looks at the file it would replace: one with a robot as its root is refused, and
    // its bytes must stay as they were.
    EXPECT_EQ(station->SaveAs(BSTR::fromUtf8(path("robot/Station.xml"))), E_FAIL);
    EXPECT_EQ(read("robot/Station.xml"), "<Robot><Name>R</Name></Robot>");
    EXPECT_EQ(station->SaveAs(BSTR::fromUtf8(path("S/Station.xml"))), S_OK);
    EXPECT_NE(read("S/Station.xml").find("<Speed>0</Speed>"), std::string::npos) << "a speed that does not scan is 0";
}

namespace {

// A copy of the server in a folder of its own with the German translation beside it, registered in place of
// the built one, so that it chooses its language afresh; the German environment's locale is given to the
// thread, and the one it had is put back.
class StationInGerman : public TorvoFactoryFixture {
protected:
    StationInGerman()
    {
        // The environment members below are set before this body runs, so the user default is
        // taken while LANG is already German.
        QorLanguage::SetThreadLocale(QorLanguage::LOCALE_USER_DEFAULT);
        const std::filesystem::path folder = m_folder.path() / "program";
        std::filesystem::create_directories(folder);
        for (const char* file : {"libTorvoFactory.so", "libTorvoFactory_deu.qm"})
            std::filesystem::copy_file(testing_support::BuildFolders::programFolder() + "/" + file, folder / file);
        // The base constructor has registered the built library by now. This registration comes
        // later and takes its place, so newStation gets its object from the copy.
        EXPECT_EQ(testing_support::ComponentRegistration::run({testing_support::BuildFolders::programFolder() + "/kvregsvr",
                                                      (folder / "libTorvoFactory.so").string()}),
                  0);
    }
    // Runs before the members restore the environment, so the locale is put back by its stored
    // value and not worked out again.
    ~StationInGerman() override { QorLanguage::SetThreadLocale(m_previousLocale); }

    // Read while the members are set up, before the constructor body changes the thread's locale;
    // read any later, it would hold the German one.
    const QorLanguage::LCID m_previousLocale = QorLanguage::GetThreadLocale();
    // In POSIX, LC_ALL and LC_MESSAGES take precedence over LANG, so a value in either would hide
    // the German setting.
    testing_support::ScopedEnvironmentVariable m_all{"LC_ALL", nullptr};
    testing_support::ScopedEnvironmentVariable m_messages{"LC_MESSAGES", nullptr};
    testing_support::ScopedEnvironmentVariable m_lang{"LANG", "de_DE.UTF-8"};
};

} // namespace

TEST_F(StationInGerman, TheDialogSpeaksGerman)
{
    com::ComPtr<IStation> station = newStation();
    std::string caption;
    EXPECT_EQ(configure(*station, "CDlgConfigureStation",
                        [&](QDialog& dialog) {
                            // The caption is enough to tell the language, so the dialog is
                            // cancelled at once and Configure returns S_FALSE.
                            caption = dialog.windowTitle().toStdString();
                            click(dialog, "cancel");
                        }),
              S_FALSE);
    EXPECT_EQ(caption, "Station Konfigurieren");
}

} // namespace torvofactorytest
