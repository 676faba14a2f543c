// The context wizard and the bead-data dialog over the dispensing and paint plug-ins' data objects.

#include "Components/Text/TorvoLomarContextWizards/BeadDataValues.h"
#include "Components/Text/TorvoLomarContextWizards/CContextWizard.h"

#include "Components/Process/TorvoBeadix/TorvoBeadixInterfaces.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace contextwizardtest {

namespace {

using namespace TORVOLOMARCONTEXTWIZARDSLib;
using TORVOBEADIXLib::IBeadData;
using TORVOLOMARLib::IData;
using testing_support::ComponentRegistration;
using testing_support::ModalDialogWatch;

const std::string programFolder = testing_support::BuildFolders::programFolder();

// Qt needs one application object before the first widget. The function-local static creates it on
// the first call and keeps it for all later tests; argc and argv are static too, because
// QApplication refers to them for as long as it lives.
void application()
{
    static int argc = 1;
    static char name[] = "TorvoLomarContextWizardsTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// Finds a control by the object name that CBeadDataDlg gave it, such as Flow2Type1, so renaming a
// control there breaks the tests here.
template <typename Widget>
Widget* child(QDialog& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(name);
    EXPECT_TRUE(widget) << name;
    return widget;
}

// What the dialog displayed when it opened, recorded before the test changes anything. guns lists
// the ticked boxes as digits, "13" for guns 1 and 3.
struct Shown {
    bool opened = false;
    std::string caption;
    std::string info;
    std::string guns;
    std::string flow2Type;
};

// Registers the libraries, then creates the wizard. The wizard comes straight from its class,
// while the editor it opens is found by prog id and so depends on the registration.
class ContextWizard : public testing::Test {
protected:
    ContextWizard()
    {
        application();
        // TorvoBeadix supplies the beaddata objects, TorvoCoatix an item of another type, and the
        // wizards library the editor.
        for (const char* library : {"libTorvoBeadix.so", "libTorvoCoatix.so", "libTorvoLomarContextWizards.so"})
            EXPECT_EQ(ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/" + library}), 0);
        EXPECT_EQ(com::ComObject<torvolomarcontextwizards::CContextWizard>::createFor(IID_IContextWizard,
                                                                                        m_wizard.putVoid()),
                  S_OK);
    }

    // A beaddata declaration named bead1 of that value text.
    static com::ComPtr<IBeadData> bead(const std::string& value)
    {
        com::ComPtr<IBeadData> bead;
        EXPECT_EQ(com::InstanceCreation::create(u"TorvoBeadix.BeadData", bead), S_OK);
        // An empty pointer goes back to the caller, which is why the tests assert on it before
        // use.
        if (!bead)
            return bead;
        int result = 0;
        EXPECT_EQ(bead->Parse(BSTR::fromUtf8("PERS beaddata bead1:=" + value + ";"), &result), S_OK);
        EXPECT_EQ(result, TORVOLOMARLib::parseOk) << value;
        return bead;
    }

    // Compares all fields at once, so a test also notices a change in a field it did not mean to
    // touch.
    static std::string valueOf(IBeadData& bead)
    {
        BSTR value;
        EXPECT_EQ(bead.get_Value(&value), S_OK);
        return value.toUtf8();
    }

    // Invokes the wizard on the item, reads the dialog and lets act change it and close it.
    short invoke(IUnknown* item, Shown& shown, std::function<void(QDialog&)> act)
    {
        // Must be set up before InvokeWizard, which does not return until the dialog has closed.
        // shown is captured by reference because it outlives that call.
        ModalDialogWatch::whenShown("EditBeadData", [&shown, act](QDialog& dialog) {
            shown.opened = true;
            shown.caption = dialog.windowTitle().toStdString();
            shown.info = child<QLineEdit>(dialog, "Info")->text().toStdString();
            for (int gun = 1; gun <= 5; ++gun) {
                if (child<QCheckBox>(dialog, ("Gun" + std::to_string(gun)).c_str())->isChecked())
                    shown.guns += std::to_string(gun);
            }
            // flow2Type stays empty when no button is selected.
            for (int type = 0; type < 3; ++type) {
                if (child<QRadioButton>(dialog, ("Flow2Type" + std::to_string(type)).c_str())->isChecked())
                    shown.flow2Type = child<QRadioButton>(dialog, ("Flow2Type" + std::to_string(type)).c_str())
                                          ->text()
                                          .toStdString();
            }
            // Saves a picture of the dialog when the environment variable names a file; the checks
            // do not depend on it.
            if (const char* picture = std::getenv("KELVANE_BEADDATA_PICTURE"))
                dialog.grab().save(picture);
            act(dialog);
        });
        // -1 is none of the wizard results, so a result that was never written is noticed.
        short result = -1;
        EXPECT_EQ(m_wizard->InvokeWizard(item, &result), S_OK);
        return result;
    }

    // Calls the same accept that the OK button is connected to, field checks included.
    static void ok(QDialog& dialog) { dialog.accept(); }

    // Members are built before the constructor body runs, so the store is in place when the
    // libraries are registered.
    testing_support::TemporaryRegistryStore m_store;
    platform::ScriptedPromptService m_prompts;
    // Declared last and therefore released first, while the prompt service and the store still
    // exist.
    com::ComPtr<IContextWizard> m_wizard;
};

TEST_F(ContextWizard, GunNumberThirteenOpensWithGunsOneAndThreeAndGunFiveAddsItsDigit)
{
    // The fields are info, flow 1, flow 2, type of flow 1, type of flow 2, equipment and gun
    // number. The 13 stands for guns 1 and 3, not for a thirteenth gun.
    const auto value = bead("[\"seam 1\",12.5,10,1,1,2,13]");
    ASSERT_TRUE(value);
    Shown unchanged;
    EXPECT_EQ(invoke(value.get(), unchanged, ok), resultOk);
    EXPECT_TRUE(unchanged.opened);
    EXPECT_EQ(unchanged.guns, "13");
    EXPECT_EQ(unchanged.caption, "Edit BeadData - bead1");
    EXPECT_EQ(unchanged.info, "seam 1");
    EXPECT_EQ(unchanged.flow2Type, "Signal is fixed");
    // OK writes every property even when nothing was changed, and the text must come out the same.
    EXPECT_EQ(valueOf(*value), "[\"seam 1\",12.5,10,1,1,2,13]");

    Shown withGunFive;
    EXPECT_EQ(invoke(value.get(), withGunFive,
                     [](QDialog& dialog) {
                         child<QCheckBox>(dialog, "Gun5")->setChecked(true);
                         child<QLineEdit>(dialog, "Info")->setText("seam 2");
                         dialog.accept();
                     }),
              resultOk);
    // Guns 1, 3 and 5 give 135, while the flows, their types and the equipment stay as they were.
    EXPECT_EQ(valueOf(*value), "[\"seam 2\",12.5,10,1,1,2,135]");
    BSTR info;
    value->get_Info(&info);
    // The dialog showed the info without quotes; the stored property has them again.
    EXPECT_EQ(info.toUtf8(), "\"seam 2\"");
}

TEST_F(ContextWizard, CancelWritesNothing)
{
    const auto value = bead("[\"seam 1\",12.5,10,1,1,2,5]");
    ASSERT_TRUE(value);
    Shown shown;
    EXPECT_EQ(invoke(value.get(), shown,
                     [](QDialog& dialog) {
                         // Had this been written, the gun number 5 would have become 15.
                         child<QCheckBox>(dialog, "Gun1")->setChecked(true);
                         dialog.reject();
                     }),
              resultCancel);
    EXPECT_EQ(shown.guns, "5");
    EXPECT_EQ(valueOf(*value), "[\"seam 1\",12.5,10,1,1,2,5]");
}

TEST_F(ContextWizard, InvalidFieldsKeepTheDialogOpen)
{
    // Equipment 5 lies outside 1 to 4, so the declaration is refused by the dialog just as it was
    // read.
    const auto value = bead("[\"seam 1\",12.5,10,1,1,5,13]");
    ASSERT_TRUE(value);
    const struct {
        const char* label;
        std::function<void(QDialog&)> spoil;
        std::string message;
    } cases[] = {
        {"equipment 5 as read", [](QDialog&) {}, "Please enter an integer between 1 and 4."},
        {"flow not a number", [](QDialog& d) { child<QLineEdit>(d, "Flow1")->setText("1,5"); },
         "Please enter a number."},
        {"info of 81 characters", [](QDialog& d) { child<QLineEdit>(d, "Info")->setText(QString(81, 'x')); },
         "Enter no more than 80 characters."},
    };
    for (const auto& entry : cases) {
        // A fresh prompt service for each round, so that the count below covers this case alone;
        // it answers the one expected message box with OK.
        platform::ScriptedPromptService prompts;
        prompts.answerMessageBox(IDOK);
        bool stayedOpen = false;
        Shown shown;
        const short result = invoke(value.get(), shown, [&](QDialog& dialog) {
            // The equipment is 5 in these cases as well, so two fields are invalid. The info and
            // the flows are checked before the equipment, so only their message appears.
            if (std::string(entry.label) != "equipment 5 as read")
                child<QSpinBox>(dialog, "Equipment")->setValue(5);
            entry.spoil(dialog);
            dialog.accept();
            // Has to be read between accept and reject, because reject closes the dialog and lets
            // InvokeWizard return with resultCancel.
            stayedOpen = dialog.isVisible();
            dialog.reject();
        });
        EXPECT_TRUE(stayedOpen) << entry.label;
        EXPECT_EQ(result, resultCancel) << entry.label;
        ASSERT_EQ(prompts.prompts().size(), 1u) << entry.label;
        EXPECT_EQ(prompts.prompts()[0].text, entry.message) << entry.label;
        EXPECT_EQ(valueOf(*value), "[\"seam 1\",12.5,10,1,1,5,13]") << entry.label;
    }
}

TEST_F(ContextWizard, AValidEquipmentAndFlowsAreWrittenInTheirFields)
{
    // Flow 1 has type 7, for which there is no button, and equipment 0 has to be changed before OK
    // is accepted.
    const auto value = bead("[\"\",0,0,7,0,0,0]");
    ASSERT_TRUE(value);
    Shown shown;
    EXPECT_EQ(invoke(value.get(), shown,
                     [](QDialog& dialog) {
                         child<QSpinBox>(dialog, "Equipment")->setValue(4);
                         child<QLineEdit>(dialog, "Flow1")->setText("1.5E+06");
                         child<QRadioButton>(dialog, "Flow2Type2")->setChecked(true);
                         dialog.accept();
                     }),
              resultOk);
    EXPECT_EQ(shown.flow2Type, "Signal is not used");
    // Each changed control lands in its own field: 1.5E+06 in flow 1, 2 in the type of flow 2 and
    // 4 in the equipment.
    EXPECT_EQ(valueOf(*value), "[\"\",1.5E+06,0,0,2,4,0]") << "an unknown flow type selects none and writes 0";
}

// Separates the two kinds of refusal: an item of another type and a null item give S_OK with
// resultFail, while an object without the item interface gives E_PENDING.
TEST_F(ContextWizard, OtherItemsAreRefusedWithoutADialog)
{
    com::ComPtr<IData> event;
    ASSERT_EQ(com::InstanceCreation::create(u"TorvoCoatix.EventData", event), S_OK);
    short result = -1;
    EXPECT_EQ(m_wizard->InvokeWizard(event.get(), &result), S_OK);
    EXPECT_EQ(result, resultFail);
    result = -1;
    EXPECT_EQ(m_wizard->InvokeWizard(nullptr, &result), S_OK);
    EXPECT_EQ(result, resultFail);
    EXPECT_EQ(m_wizard->InvokeWizard(nullptr, nullptr), E_POINTER);
    result = -1;
    EXPECT_EQ(m_wizard->InvokeWizard(m_wizard.get(), &result), E_PENDING) << "an object that is no item";
    // The result is set before the interface is asked for, so it is resultFail even though the
    // call returned an error code.
    EXPECT_EQ(result, resultFail);
    EXPECT_TRUE(m_prompts.prompts().empty());
}

// Calls the editor directly, without the wizard's checks in front. An object that is no beaddata
// gets S_OK with resultFail here, where the wizard answers E_PENDING.
TEST_F(ContextWizard, TheEditorRefusesWhatIsNoBeadData)
{
    com::ComPtr<IEdit_BeadData> editor;
    ASSERT_EQ(com::InstanceCreation::create(editBeadDataProgId, editor), S_OK);
    short result = -1;
    EXPECT_EQ(editor->Edit(m_wizard.get(), &result), S_OK);
    EXPECT_EQ(result, resultFail);
    EXPECT_EQ(editor->Edit(nullptr, &result), S_OK);
    EXPECT_EQ(result, resultFail);
    EXPECT_EQ(editor->Edit(nullptr, nullptr), E_POINTER);
}

TEST(BeadDataValues, GunNumbersAndInfoTextsConvertBothWays)
{
    using torvolomarcontextwizards::BeadDataValues;
    // Holds only numbers with rising digits from 1 to 5, and 0, because just those survive the way
    // there and back unchanged.
    const std::pair<int, std::array<bool, 5>> guns[] = {
        {13, {true, false, true, false, false}},
        {5, {false, false, false, false, true}},
        {0, {}},
        {12345, {true, true, true, true, true}},
    };
    for (const auto& [number, ticked] : guns) {
        EXPECT_EQ(BeadDataValues::gunsOf(number), ticked) << number;
        EXPECT_EQ(BeadDataValues::gunNumberOf(ticked), number) << number;
    }
    // 31 ticks guns 1 and 3, and the number is rebuilt from gun 1 upwards.
    EXPECT_EQ(BeadDataValues::gunNumberOf(BeadDataValues::gunsOf(31)), 13) << "digits come back in rising order";
    EXPECT_EQ(BeadDataValues::gunsOf(97), (std::array<bool, 5>{})) << "digits that are no gun are dropped";
    EXPECT_EQ(BeadDataValues::unquoted(u"\"a\""), u"a");
    // One quote goes from each end, so a doubled pair leaves the inner quotes in place.
    EXPECT_EQ(BeadDataValues::unquoted(u"\"\"a\"\""), u"\"a\"");
    EXPECT_EQ(BeadDataValues::unquoted(u"a"), u"a");
    // The single quote is removed as the leading one, which leaves no text for the trailing check.
    EXPECT_EQ(BeadDataValues::unquoted(u"\""), u"");
}

} // namespace

} // namespace contextwizardtest
