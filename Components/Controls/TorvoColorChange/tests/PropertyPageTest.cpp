// The new-sequence and signal-value dialogs and the property page: the lengths of name and value, the box size kept in range, the
// interlock question's check box. KELVANE_PICTURE_FOLDER, when set, receives a picture of each.

#include "ControlFixture.h"

#include "Components/Controls/TorvoColorChange/CDlgNewSequence.h"
#include "Components/Controls/TorvoColorChange/CDlgSignalValue.h"
#include "Components/Controls/TorvoColorChange/CTorvoColorChangePropPage.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Ui/IControlWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <cstdlib>

namespace colorchangecontroltest {

using torvocolorchange::CDlgNewSequence;
using torvocolorchange::CDlgSignalValue;
using torvocolorchange::CTorvoColorChangePropPage;

namespace {

// Checks the two small input dialogs and the control's settings page by driving their real
// widgets. In the dialog tests a member is filled, the dialog is shown, its text field is changed,
// and accept or reject decides whether the text goes back into the member. The page tests write
// through a spin box or check box and then read the property from the control itself, so both ends
// of the connection are covered. The last test takes the same route through the registered page
// class, which has no page until it is handed a control.
void savePicture(QWidget& widget, const char* name)
{
    // Without the variable nothing is drawn or written, so an ordinary test run leaves no files
    // behind.
    if (const char* folder = std::getenv("KELVANE_PICTURE_FOLDER"))
        widget.grab().save(QString(folder) + "/" + name + ".png");
}

} // namespace

TEST(NewSequenceDialog, TheNameTakesAtMostSixteenCharacters)
{
    application();
    CDlgNewSequence dialog;
    // The members are set before show() because the field's content is compared straight after it.
    dialog.m_strLabel = "Routine Name:";
    dialog.m_strName = "ColorChange_with_a_long_name";
    dialog.show();
    savePicture(dialog, "NewSequence");
    auto* name = dialog.findChild<QLineEdit*>("Name");
    EXPECT_EQ(dialog.windowTitle(), "New ColorChange Sequence");
    EXPECT_EQ(dialog.findChild<QLabel*>("Label")->text(), "Routine Name:");
    EXPECT_EQ(name->text(), "ColorChange_with");

    // The field is emptied first because a full one takes no further characters. insert() obeys
    // the length limit as typing does: "Red_to_blue_and_back_again" stops after 16 characters, at
    // "Red_to_blue_and_".
    name->clear();
    name->insert("Red_to_blue_and_back_again");
    dialog.accept();
    EXPECT_EQ(dialog.m_strName, "Red_to_blue_and_");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(NewSequenceDialog, CancelKeepsTheProposedName)
{
    application();
    CDlgNewSequence dialog;
    dialog.m_strName = "Color1";
    dialog.show();
    // The field is changed first, so the unchanged member proves that reject() copies nothing
    // back.
    dialog.findChild<QLineEdit*>("Name")->setText("Other");
    dialog.reject();
    EXPECT_EQ(dialog.m_strName, "Color1");
}

// Uses the control fixture for its scripted message-box answers and the record of message texts.
class SignalValueDialog : public ControlFixture {};

TEST_F(SignalValueDialog, ValuesOfAtMostTwentyFiveCharactersAreTaken)
{
    // Exactly the permitted length, so the upper limit itself counts as valid and no message
    // appears.
    const QString longest(CDlgSignalValue::maxValueLength, 'x');
    CDlgSignalValue dialog;
    dialog.m_strValue = "1";
    dialog.show();
    savePicture(dialog, "SignalValue");
    EXPECT_EQ(dialog.windowTitle(), "Signal Value");
    auto* value = dialog.findChild<QLineEdit*>("Value");
    EXPECT_EQ(value->text(), "1");
    value->setText(longest);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strValue, longest);
    EXPECT_EQ(messageTexts(), "");
}

TEST_F(SignalValueDialog, ALongerValueIsRefusedAndKept)
{
    const QString tooLong(200, 'y');
    // The answer has to be queued before accept(), which raises the message box while it runs.
    m_prompts.answerMessageBox(IDOK);
    CDlgSignalValue dialog;
    dialog.m_strValue = tooLong;
    dialog.show();
    auto* value = dialog.findChild<QLineEdit*>("Value");
    // The field shows all 200 characters. The limit is thus not applied while the field is filled
    // but when the dialog is accepted, and an old overlong value stays visible for the user to
    // shorten.
    EXPECT_EQ(value->text(), tooLong);
    dialog.accept();
    // A refused value leaves the dialog open with its text untouched, so the user can correct it.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messageTexts(), "Please enter no more than 25 characters.\n");
    EXPECT_EQ(value->text(), tooLong);
    EXPECT_EQ(dialog.m_strValue, tooLong);
}

class PropertyPage : public ControlFixture {};

TEST_F(PropertyPage, TypedBoxSizesAreKeptBetweenTwelveAndFifty)
{
    struct Case {
        const char* typed;
        int shown;
    };
    CTorvoColorChangePropPage page(*m_control);
    page.show();
    savePicture(page, "PropertyPage");
    auto* boxSize = page.findChild<QSpinBox*>("BoxSize");
    EXPECT_EQ(boxSize->value(), CTorvoColorChangeCtrl::defaultBoxSize);
    // Text outside the range goes to the nearer bound, not back to the previous value: "80" gives
    // 50 although the box held 12 from the case before. Both bounds themselves are valid.
    for (const Case& c : {Case{"5", 12}, Case{"80", 50}, Case{"30", 30}, Case{"12", 12}, Case{"50", 50}}) {
        SCOPED_TRACE(c.typed);
        // Setting the inner line edit puts in raw text without the spin box's own checks;
        // interpretText() then makes the box evaluate it, as leaving the field would.
        boxSize->findChild<QLineEdit*>()->setText(c.typed);
        boxSize->interpretText();
        EXPECT_EQ(boxSize->value(), c.shown);
        EXPECT_EQ(boxSize->text(), QString::number(c.shown));
        // Starts outside the permitted range, so a getter that wrote nothing would fail the
        // comparison.
        short property = 0;
        m_control->get_nBoxSize(&property);
        EXPECT_EQ(property, c.shown);
    }
    // The last case left the box at 50, the maximum, so a step up has no effect.
    boxSize->stepUp();
    EXPECT_EQ(boxSize->value(), 50);
}

TEST_F(PropertyPage, TheCheckBoxSetsWhetherTheUserIsAsked)
{
    // Set before the page is built, because the page is never shown here and the check box must
    // reflect the property right after construction.
    m_control->put_bPromptForSolvingInterlocks(1);
    CTorvoColorChangePropPage page(*m_control);
    auto* prompt = page.findChild<QCheckBox*>("PromptForSolvingInterlocks");
    EXPECT_TRUE(prompt->isChecked());
    EXPECT_EQ(prompt->text(), "Aks for permittion to solve interlocks");
    prompt->setChecked(false);
    // Starts as 1 so that the expected 0 can only come from the control.
    short property = 1;
    m_control->get_bPromptForSolvingInterlocks(&property);
    EXPECT_EQ(property, 0);
}

TEST_F(PropertyPage, TheRegisteredPageClassEditsTheControlItIsGiven)
{
    // The page class and the control are created by name below, which needs the library registered
    // first.
    registerLibrary("libTorvoColorChange.so");
    com::ComPtr<TORVOCOLORCHANGELib::IColorChangePropPage> pageClass;
    ASSERT_EQ(com::InstanceCreation::create(u"TORVOCOLORCHANGE.ColorChangePropPage.1", pageClass), S_OK);
    com::ComPtr<IControlWidget> pageWidget;
    ASSERT_EQ(pageClass.queryInterface(pageWidget), S_OK);
    QWidget host;
    // Before SetObjects has supplied a control there is nothing to edit, so no widget is handed
    // out.
    EXPECT_EQ(pageWidget->widget(&host), nullptr);
    // The page's own interface serves as an object that is not a colour-change control; the page
    // refuses it with E_NOINTERFACE.
    IUnknown* notAControl[] = {pageWidget.get()};
    EXPECT_EQ(pageClass->SetObjects(1, notAControl), E_NOINTERFACE);

    com::ComPtr<TORVOCOLORCHANGELib::_DTorvoColorChange> control;
    ASSERT_EQ(com::InstanceCreation::create(TORVOCOLORCHANGELib::progId, control), S_OK);
    // The null entry comes first to show that it is passed over and the control behind it is
    // found.
    IUnknown* objects[] = {nullptr, control.get()};
    ASSERT_EQ(pageClass->SetObjects(2, objects), S_OK);
    QWidget* page = pageWidget->widget(&host);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "General");
    auto* boxSize = page->findChild<QSpinBox*>("BoxSize");
    boxSize->findChild<QLineEdit*>()->setText("5");
    boxSize->interpretText();
    short property = 0;
    // Read from the control made in this test, not the fixture's, to show that the page edits the
    // object it was given: the typed 5 arrives as 12.
    control->get_nBoxSize(&property);
    EXPECT_EQ(property, 12);
}

} // namespace colorchangecontroltest
