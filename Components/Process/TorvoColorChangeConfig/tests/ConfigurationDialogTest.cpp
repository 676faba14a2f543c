// The configuration dialog run by Configure, driven through its controls.

#include "ConfigFixture.h"

#include "Platform/Testing/ModalDialogWatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace colorchangeconfigtest {

namespace {

using testing_support::ModalDialogWatch;

// Finds a control at any depth by type and object name. A missing name or a wrong type throws, so
// callers can use the reference without a check.
template <typename T>
T& control(QDialog& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(name);
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return *found;
}

// Looking the control up as QAbstractButton lets one helper serve the group check boxes and the
// push buttons.
void click(QDialog& dialog, const char* name)
{
    control<QAbstractButton>(dialog, name).click();
}

std::string fieldText(QDialog& dialog, const char* name)
{
    return control<QLineEdit>(dialog, name).text().toStdString();
}

class ConfigurationDialog : public ConfigFixture {
protected:
    // Each test starts from the one-signal list, so VALVE1 is row 0 and an added signal becomes
    // row 1.
    ConfigurationDialog() { EXPECT_EQ(open(oneValve), S_OK); }

    // Runs Configure with the dialog handled by act, which ends it.
    HRESULT configure(std::function<void(QDialog&)> act)
    {
        // The handler is registered first because Configure returns only after the dialog has
        // ended.
        ModalDialogWatch::whenShown("IOConfiguration", std::move(act));
        return m_config->Configure();
    }

    // Adds a signal through the Add Signal dialog.
    static void addSignal(QDialog& dialog, const char* name, const char* type)
    {
        // The handler captures its own copies, so it does not depend on the caller's pointers when
        // it runs.
        const std::string newName = name;
        const std::string newType = type;
        ModalDialogWatch::whenShown("AddSignal", [newName, newType](QDialog& add) {
            control<QLineEdit>(add, "Name").setText(QString::fromStdString(newName));
            control<QComboBox>(add, "Type").setCurrentText(QString::fromStdString(newType));
            add.accept();
        });
        click(dialog, "Add");
    }

    // The lines are parted by a bare LF here, while the saved texts expected below have CR LF
    // between lines and none after the last.
    static constexpr const char* oneValve = "ColorChange Config File\nIO=[VALVE1,DO,\"Valve one\",0]";
};

} // namespace

// Group n stands for bit n-1 of the last field: groups 1 and 3 give 1 + 4 = 5.
TEST_F(ConfigurationDialog, GroupBoxesGiveTheMaskBits)
{
    EXPECT_EQ(configure([](QDialog& dialog) {
                  EXPECT_EQ(fieldText(dialog, "Name"), "VALVE1");
                  click(dialog, "Group1");
                  click(dialog, "Group3");
                  dialog.accept();
              }),
              S_OK);
    EXPECT_EQ(savedText(), "ColorChange Config File\r\nIO=[VALVE1,DO,\"Valve one\",5]");
    // The second run starts from mask 5. Clicking groups 1 and 3 again clears both bits, and group
    // 16 sets bit 15, which is 32768.
    EXPECT_EQ(configure([](QDialog& dialog) {
                  EXPECT_TRUE(control<QCheckBox>(dialog, "Group3").isChecked());
                  click(dialog, "Group1");
                  click(dialog, "Group3");
                  click(dialog, "Group16");
                  dialog.accept();
              }),
              S_OK);
    EXPECT_EQ(savedText(), "ColorChange Config File\r\nIO=[VALVE1,DO,\"Valve one\",32768]");
}

TEST_F(ConfigurationDialog, ANameThatExistsInAnotherCaseIsNotAdded)
{
    // The answer is queued before the dialog runs, ready for the error box that the duplicate name
    // brings up.
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(configure([](QDialog& dialog) {
                  addSignal(dialog, "valve1", "DO");
                  EXPECT_EQ(control<QListWidget>(dialog, "IOList").count(), 1);
                  dialog.accept();
              }),
              S_OK);
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "Object 'valve1' already exists.");
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Error");
    EXPECT_EQ(names(), std::vector<std::string>{"VALVE1"});
}

// The added signal goes to the end and becomes the current row, so the fields read here are those
// of Purge and not of VALVE1.
TEST_F(ConfigurationDialog, ANewSignalTakesItsNameAsAliasAndNoGroup)
{
    EXPECT_EQ(configure([](QDialog& dialog) {
                  addSignal(dialog, "Purge", "GO");
                  EXPECT_EQ(control<QListWidget>(dialog, "IOList").currentRow(), 1);
                  EXPECT_EQ(fieldText(dialog, "Alias"), "Purge");
                  EXPECT_EQ(control<QComboBox>(dialog, "Type").currentText().toStdString(), "GO");
                  dialog.accept();
              }),
              S_OK);
    EXPECT_EQ(savedText(),
              "ColorChange Config File\r\nIO=[VALVE1,DO,\"Valve one\",0]\r\nIO=[Purge,GO,\"Purge\",0]");
}

// B is added at row 1, goes to the top and comes back, and its alias must travel with it. Both
// signals are then deleted, and the buttons are clicked once more on the empty list.
TEST_F(ConfigurationDialog, SignalsMoveAndGoWithTheirFields)
{
    EXPECT_EQ(configure([](QDialog& dialog) {
                  addSignal(dialog, "B", "AO");
                  control<QLineEdit>(dialog, "Alias").setText("bee");
                  click(dialog, "Up");
                  // B is already at row 0 after the first Up, so this click must change nothing.
                  // The second Down below tests the other end in the same way.
                  click(dialog, "Up");
                  EXPECT_EQ(control<QListWidget>(dialog, "IOList").item(0)->text().toStdString(), "B");
                  click(dialog, "Down");
                  click(dialog, "Down");
                  EXPECT_EQ(fieldText(dialog, "Alias"), "bee");
                  // VALVE1 is selected and deleted; the selection must then fall on B, which the
                  // next Delete removes.
                  control<QListWidget>(dialog, "IOList").setCurrentRow(0);
                  click(dialog, "Delete");
                  EXPECT_EQ(fieldText(dialog, "Name"), "B");
                  click(dialog, "Delete");
                  EXPECT_EQ(fieldText(dialog, "Name"), "");
                  EXPECT_EQ(fieldText(dialog, "Alias"), "");
                  // With no signal left, Delete and Up have no row to act on and must leave the
                  // list empty.
                  click(dialog, "Delete");
                  click(dialog, "Up");
                  dialog.accept();
              }),
              S_OK);
    EXPECT_TRUE(names().empty());
}

TEST_F(ConfigurationDialog, NamesAndAliasesTheFileCannotHoldAreRefused)
{
    const char* refused = "A signal name or alias cannot contain a comma or \"]\".";
    // One answer for each refusal: the name "x]y", then the aliases "a,b" and "a]".
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(configure([](QDialog& dialog) {
                  ModalDialogWatch::whenShown("AddSignal", [](QDialog& add) {
                      control<QLineEdit>(add, "Name").setText("x]y");
                      add.accept();
                      // A refused accept leaves the dialog open, so the handler has to end it with
                      // reject. The outer dialog is ended the same way after its two refused
                      // aliases.
                      EXPECT_TRUE(add.isVisible());
                      add.reject();
                  });
                  click(dialog, "Add");
                  for (const char* alias : {"a,b", "a]"}) {
                      control<QLineEdit>(dialog, "Alias").setText(alias);
                      dialog.accept();
                      EXPECT_TRUE(dialog.isVisible()) << alias;
                  }
                  dialog.reject();
              }),
              S_FALSE);
    ASSERT_EQ(m_prompts.prompts().size(), 3u);
    for (const platform::RecordedPrompt& prompt : m_prompts.prompts())
        EXPECT_EQ(prompt.text, refused);
    EXPECT_EQ(savedText(), "ColorChange Config File\r\nIO=[VALVE1,DO,\"Valve one\",0]");
}

// Both the mask and the alias are edited before the cancel. S_FALSE tells it apart from an
// accepted run, and the saved text must still show the old values.
TEST_F(ConfigurationDialog, CancelKeepsTheList)
{
    EXPECT_EQ(configure([](QDialog& dialog) {
                  click(dialog, "Group2");
                  control<QLineEdit>(dialog, "Alias").setText("changed");
                  dialog.reject();
              }),
              S_FALSE);
    EXPECT_EQ(savedText(), "ColorChange Config File\r\nIO=[VALVE1,DO,\"Valve one\",0]");
}

TEST_F(ConfigurationDialog, AnEmptyListOpensEmptyAndAcceptsAnAddedSignal)
{
    // New leaves no signals, so the dialog opens with empty fields and no row for Delete or Down
    // to act on.
    ASSERT_EQ(m_config->New(), S_OK);
    EXPECT_EQ(configure([](QDialog& dialog) {
                  EXPECT_EQ(fieldText(dialog, "Name"), "");
                  click(dialog, "Delete");
                  click(dialog, "Down");
                  addSignal(dialog, "First", "DO");
                  dialog.accept();
              }),
              S_OK);
    EXPECT_EQ(savedText(), "ColorChange Config File\r\nIO=[First,DO,\"First\",0]");
}

} // namespace colorchangeconfigtest
