// The robot object: its file, and the robot dialog's library list, definition page and address fields;
// the dialog answered on the offscreen platform.

#include "TorvoFactoryFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace torvofactorytest {

namespace {

using namespace TORVOFACTORYLib;

class Robot : public TorvoFactoryFixture {
protected:
    // Gives a robot loaded from R/Robot.xml with a fixed name and the given elements. A failed
    // load is reported here, but the test goes on with the robot as it is.
    com::ComPtr<IRobot> loaded(const std::string& elements)
    {
        write("R/Robot.xml", "<Robot><Name>Robot 1</Name>" + elements + "</Robot>");
        com::ComPtr<IRobot> robot = newRobot();
        EXPECT_EQ(robot->Load(BSTR::fromUtf8(path("R/Robot.xml"))), S_OK);
        return robot;
    }

    // The type and address the robot saves.
    std::string saved(IRobot& robot)
    {
        // Saves over the file that loaded() wrote, so elements from the input and from the object
        // meet in one file.
        EXPECT_EQ(robot.SaveAs(BSTR::fromUtf8(path("R/Robot.xml"))), S_OK);
        const std::string file = read("R/Robot.xml");
        const auto element = [&](const std::string& name) {
            if (file.find("<" + name + " />") != std::string::npos || file.find("<" + name + "/>") != std::string::npos)
                return std::string();
            const std::size_t start = file.find("<" + name + ">");
            const std::size_t end = file.find("</" + name + ">");
            if (start == std::string::npos || end == std::string::npos)
                return std::string("<none>");
            // Cuts out the text between the tags; the 2 stands for the angle brackets of the
            // opening tag. With "<Type>IRB-A</Type>" at 0, start is 0 and end is 11, so 5
            // characters are taken from position 6.
            return file.substr(start + name.size() + 2, end - start - name.size() - 2);
        };
        // The space is there even when the address is empty, so a robot with type IRB-A and no
        // address gives "IRB-A " with a trailing space.
        return element("Type") + " " + element("IpAddress");
    }

    static QListWidget& robots(QDialog& dialog) { return *dialog.findChild<QListWidget*>("robots"); }

    static std::string selected(QDialog& dialog)
    {
        const QList<QListWidgetItem*> items = robots(dialog).selectedItems();
        return items.isEmpty() ? "<none>" : items.first()->text().toStdString();
    }

    // Joins the four fields with bars, so a blank field stays visible: four blank ones give "|||",
    // and a blank third one gives "192|168||1".
    static std::string addressFields(QDialog& dialog)
    {
        std::string fields;
        for (int index = 0; index < 4; ++index)
            fields += (index ? "|" : "") + textOf(dialog, QString("ipField%1").arg(index).toUtf8().constData());
        return fields;
    }

    // Sends key events in place of the selected old text. Unlike setText, they make the line edit
    // emit textEdited, as a user's typing does.
    static void type(QDialog& dialog, int field, const char* keys)
    {
        auto* edit = dialog.findChild<QLineEdit*>(QString("ipField%1").arg(field));
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }
};

} // namespace

// The part 010 is read as ten and not as octal eight. Changing the first field makes the address
// be put together again from the four fields, so the zeros also go from the parts nobody touched.
TEST_F(Robot, AnAddressWithLeadingZerosOpensAsDecimalAndIsSavedSoAfterAChange)
{
    com::ComPtr<IRobot> robot = loaded("<Type>IRB-A</Type><IpAddress>192.168.001.010</IpAddress>");
    std::string fields;
    EXPECT_EQ(configure(*robot, "CDlgConfigureRobot",
                        [&](QDialog& dialog) {
                            fields = addressFields(dialog);
                            type(dialog, 0, "193");
                            click(dialog, "ok");
                        }),
              S_OK);
    EXPECT_EQ(fields, "192|168|1|10");
    EXPECT_EQ(saved(*robot), "IRB-A 193.168.1.10");
}

TEST_F(Robot, UntouchedFieldsKeepTheAddressAsItStood)
{
    // 300 does not fit an address part, so its field opens blank. As no field is edited, OK must
    // keep the stored text instead of building an address from the fields.
    com::ComPtr<IRobot> robot = loaded("<Type>IRB-A</Type><IpAddress>192.168.300.1</IpAddress>");
    EXPECT_EQ(configure(*robot, "CDlgConfigureRobot",
                        [&](QDialog& dialog) {
                            EXPECT_EQ(addressFields(dialog), "192|168||1");
                            click(dialog, "ok");
                        }),
              S_OK);
    BSTR address;
    EXPECT_EQ(robot->GetIpAdress(&address), S_OK);
    EXPECT_EQ(address.toUtf8(), "192.168.300.1");
}

TEST_F(Robot, TypingOnlyTheFirstFieldGivesZerosForTheOthers)
{
    com::ComPtr<IRobot> robot = loaded("<Type>IRB-A</Type>");
    EXPECT_EQ(configure(*robot, "CDlgConfigureRobot",
                        [&](QDialog& dialog) {
                            EXPECT_EQ(addressFields(dialog), "|||");
                            type(dialog, 0, "10");
                            click(dialog, "ok");
                        }),
              S_OK);
    // Once one field is edited, the blank ones count as 0; compare the test before, where a blank
    // field that nobody touched changes nothing.
    EXPECT_EQ(saved(*robot), "IRB-A 10.0.0.0");
}

TEST_F(Robot, TheDialogSelectsTheRobotsOwnEntryAndShowsItsDefinition)
{
    // Each row gives the type in the file, the entry selected at opening, the entry the user picks
    // and the type then saved. IRB-A and IRB-AB begin alike, and so do their names, so a match by
    // prefix would show up here.
    const struct {
        const char* type;
        const char* selected;
        const char* choose; // nullptr: OK without choosing
        const char* savedType;
    } cases[] = {
        {"IRB-A", "Alpha", nullptr, "IRB-A"},
        {"IRB-AB", "AlphaBeta", "Alpha", "IRB-A"},
        {"irb-a", "<none>", nullptr, "irb-a"}, // types compare with case
        {"UNKNOWN", "<none>", nullptr, "UNKNOWN"},
        {"UNKNOWN", "<none>", "AlphaBeta", "IRB-AB"},
    };
    // Each case writes its file and creates its robot anew, so a type chosen in one case cannot
    // reach the next.
    for (const auto& c : cases) {
        com::ComPtr<IRobot> robot = loaded(std::string("<Type>") + c.type + "</Type>");
        std::string shownSelection;
        std::string page;
        EXPECT_EQ(configure(*robot, "CDlgConfigureRobot",
                            [&](QDialog& dialog) {
                                shownSelection = selected(dialog);
                                page = dialog.findChild<QPlainTextEdit*>("robotInfo")->toPlainText().toStdString();
                                // Without a choice, OK must leave the type alone, also when it is
                                // not in the library: UNKNOWN stays UNKNOWN until an entry is
                                // picked.
                                if (c.choose)
                                    robots(dialog).setCurrentItem(
                                        robots(dialog).findItems(c.choose, Qt::MatchExactly).first());
                                click(dialog, "ok");
                            }),
                  S_OK);
        EXPECT_EQ(shownSelection, c.selected) << c.type;
        if (std::string(c.selected) == "Alpha") {
            EXPECT_NE(page.find("<Type>IRB-A</Type>"), std::string::npos);
        } else if (std::string(c.selected) == "<none>") {
            // With no entry selected there is no definition to show, so the page must be blank.
            EXPECT_EQ(page, "");
        }
        // These files hold no address, hence the space at the end of the expected text; it also
        // shows that choosing an entry brings no address with it.
        EXPECT_EQ(saved(*robot), std::string(c.savedType) + " ") << c.type;
    }
}

TEST_F(Robot, WithoutALibraryTheDialogIsEmptyAndTheTypeStays)
{
    // One folder does not exist and the other holds no definition file; both must lead to the same
    // empty list.
    for (const std::string& library : {path("missing"), path("empty")}) {
        std::filesystem::create_directories(path("empty"));
        setRobots(library);
        com::ComPtr<IRobot> robot = loaded("<Type>IRB-A</Type><IpAddress>1.2.3.4</IpAddress>");
        EXPECT_EQ(configure(*robot, "CDlgConfigureRobot",
                            [&](QDialog& dialog) {
                                EXPECT_EQ(robots(dialog).count(), 0);
                                EXPECT_EQ(addressFields(dialog), "|||");
                                setText(dialog, "name", "Renamed");
                                click(dialog, "ok");
                            }),
                  S_OK);
        EXPECT_EQ(saved(*robot), "IRB-A 1.2.3.4") << library;
        BSTR name;
        EXPECT_EQ(robot->get_strName(&name), S_OK);
        EXPECT_EQ(name.toUtf8(), "Renamed");
    }
}

TEST_F(Robot, CancelChangesNothing)
{
    com::ComPtr<IRobot> robot = loaded("<Type>IRB-A</Type><IpAddress>1.2.3.4</IpAddress>");
    EXPECT_EQ(configure(*robot, "CDlgConfigureRobot",
                        [&](QDialog& dialog) {
                            setText(dialog, "name", "Renamed");
                            type(dialog, 0, "9");
                            // Name, address and selection are all changed before the cancel, so a
                            // value written to the robot too early would show in the checks below.
                            robots(dialog).setCurrentRow(1);
                            click(dialog, "cancel");
                        }),
              S_FALSE);
    BSTR name;
    EXPECT_EQ(robot->get_strName(&name), S_OK);
    EXPECT_EQ(name.toUtf8(), "Robot 1");
    EXPECT_EQ(saved(*robot), "IRB-A 1.2.3.4");
}

TEST_F(Robot, LoadNameNewAndAddress)
{
    com::ComPtr<IRobot> robot = loaded("<IpAddress>10.1.1.2</IpAddress>");
    // The two getters answer a null pointer with different codes, so a caller should test for
    // failure and not for one value.
    EXPECT_EQ(robot->get_strName(nullptr), E_FAIL);
    EXPECT_EQ(robot->GetIpAdress(nullptr), E_POINTER);
    EXPECT_EQ(saved(*robot), "Robot 10.1.1.2") << "a robot without a type is a Robot";
    EXPECT_EQ(robot->New(), S_OK);
    BSTR text;
    EXPECT_EQ(robot->get_strName(&text), S_OK);
    EXPECT_EQ(text.toUtf8(), "");
    EXPECT_EQ(robot->GetIpAdress(&text), S_OK);
    // New clears the name but leaves the address from the loaded file in place.
    EXPECT_EQ(text.toUtf8(), "10.1.1.2");

    write("station/Robot.xml", "<Station><Name>S</Name></Station>");
    write("broken/Robot.xml", "<Robot><Name>B");
    // A name with no robot element around it: the robot could not be saved in its place.
    write("bare-name/Robot.xml", "<Name>R6</Name>");
    // The empty path is passed as it is, because joining it to the temporary folder would no
    // longer make it empty.
    for (const std::string file :
         {"", "missing/Robot.xml", "station/Robot.xml", "broken/Robot.xml", "bare-name/Robot.xml"})
        EXPECT_EQ(robot->Load(BSTR::fromUtf8(file.empty() ? file : path(file))), E_FAIL) << file;
}

} // namespace torvofactorytest
