// The five brush dialogs: the corrections made while typing the counts, the range checks on OK that keep
// the dialog open with the focus on the failing field, and the members given back.

#include "BrushEditorFixture.h"

#include "Components/Controls/TorvoBrushEditor/CDlgCaption.h"
#include "Components/Controls/TorvoBrushEditor/CDlgConfigureBrushtable.h"
#include "Components/Controls/TorvoBrushEditor/CDlgEditBrush.h"
#include "Components/Controls/TorvoBrushEditor/CDlgEditBrushValues.h"
#include "Platform/Testing/ModalDialogWatch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace brusheditortest {

namespace {

using torvobrush::CDlgCaption;
using torvobrush::CDlgConfigureBrushtable;
using torvobrush::CDlgEditBrush;
using torvobrush::CDlgEditBrushValues;

// Finds the field by object name at any depth, so the layout may change but the object names may
// not.
QLineEdit& field(QDialog& dialog, const char* name)
{
    QLineEdit* found = dialog.findChild<QLineEdit*>(name);
    EXPECT_TRUE(found) << name;
    return *found;
}

class BrushDialogs : public BrushEditorFixture {
protected:
    // The dialog run modally; act works on it while it shows and ends it.
    template <typename Dialog>
    static int run(Dialog& dialog, const char* name, std::function<void(QDialog&)> act)
    {
        // Has to be set up before DoModal, which returns only after the dialog has ended; act must
        // therefore close it.
        testing_support::ModalDialogWatch::whenShown(name, std::move(act));
        return dialog.DoModal();
    }
    // OK pressed with the field's text; true when the dialog closed.
    bool okWith(QDialog& dialog, const char* name, const QString& text)
    {
        field(dialog, name).setText(text);
        // A refusal must show exactly one message, so the count is taken before OK. The caller
        // queues an answer for each refusal it expects, before the dialog runs.
        const size_t before = m_prompts.prompts().size();
        dialog.accept();
        const bool closed = !dialog.isVisible();
        if (!closed) {
            EXPECT_EQ(m_prompts.prompts().size(), before + 1);
            // The focus has to be on the refused field, so that the user can correct it right
            // away.
            EXPECT_EQ(dialog.focusWidget(), &field(dialog, name)) << name;
        }
        return closed;
    }
    // Call it only after a message has been shown, since the list must not be empty.
    std::string lastMessage() const { return m_prompts.prompts().back().text; }

    // Fills in values that all pass the checks on OK, so a test can spoil a single field and know
    // that it caused the refusal.
    static void preset(CDlgConfigureBrushtable& dialog, int channels)
    {
        dialog.m_strName = "bd1";
        dialog.m_nChannels = channels;
        dialog.m_nBrushes = 10;
        dialog.m_maxima = {1000, 1000, 1000, 1000, 1000};
    }
};

// Each correction happens inside setText, so the field can be read back on the next line. Three
// channels leave Max4 disabled and Max5 hidden, four enable Max4, and five also show Max5.
TEST_F(BrushDialogs, ConfigureCorrectsTypedCountsAndShowsTheMaximaOfItsChannels)
{
    CDlgConfigureBrushtable dialog;
    preset(dialog, 3);
    run(dialog, "ConfigureBrushtable", [](QDialog& shown) {
        QLineEdit& channels = field(shown, "Channels");
        EXPECT_FALSE(field(shown, "Max4").isEnabled());
        EXPECT_FALSE(field(shown, "Max5").isVisible());
        // Typed counts are pulled into 3 to 5. The last entry leaves 4 in the field, which the
        // checks after the loop rely on.
        for (const auto& [typed, corrected] : {std::pair{"7", "5"}, {"2", "3"}, {"4", "4"}}) {
            channels.setText(typed);
            EXPECT_EQ(channels.text(), corrected) << typed;
        }
        EXPECT_TRUE(field(shown, "Max4").isEnabled());
        EXPECT_FALSE(field(shown, "Max5").isVisible());
        channels.setText("5");
        EXPECT_TRUE(field(shown, "Max5").isVisible());
        EXPECT_TRUE(field(shown, "Max5").isEnabled());
        // The arrows reach only 4 although the field takes 5, so a fifth channel has to be typed.
        EXPECT_EQ(shown.findChild<QSpinBox*>("ChannelsUpDown")->maximum(), 4);
        EXPECT_EQ(shown.findChild<QSpinBox*>("ChannelsUpDown")->minimum(), 3);
        QLineEdit& brushes = field(shown, "Brushes");
        // The number of brushes is held between 1 and 64: 100 becomes 64, 0 becomes 1, and the
        // limit itself stays.
        for (const auto& [typed, corrected] : {std::pair{"100", "64"}, {"0", "1"}, {"64", "64"}}) {
            brushes.setText(typed);
            EXPECT_EQ(brushes.text(), corrected) << typed;
        }
        shown.accept();
    });
    EXPECT_EQ(dialog.m_nChannels, 5);
    EXPECT_EQ(dialog.m_nBrushes, 64);
    EXPECT_EQ(dialog.m_strName, "bd1");
}

// The arrows held 1 under a field that showed 10 brushes: a click on up made the table 2 brushes long.
TEST_F(BrushDialogs, ConfigureArrowsStepFromTheCountTheFieldShows)
{
    CDlgConfigureBrushtable dialog;
    preset(dialog, 3);
    run(dialog, "ConfigureBrushtable", [](QDialog& shown) {
        auto* brushArrows = shown.findChild<QSpinBox*>("BrushesUpDown");
        auto* channelArrows = shown.findChild<QSpinBox*>("ChannelsUpDown");
        ASSERT_TRUE(brushArrows && channelArrows);
        EXPECT_EQ(brushArrows->value(), 10);
        brushArrows->stepUp();
        EXPECT_EQ(field(shown, "Brushes").text(), "11");
        // Typing must also move the arrows' own value: one step down from 20 gives 19, while a
        // value left at 11 would give 10.
        field(shown, "Brushes").setText("20");
        brushArrows->stepDown();
        EXPECT_EQ(field(shown, "Brushes").text(), "19");
        EXPECT_EQ(channelArrows->value(), 3);
        channelArrows->stepUp();
        EXPECT_EQ(field(shown, "Channels").text(), "4");
        // 5 lies above the arrows' maximum of 4. Their limited value must not be written back over
        // what was typed.
        field(shown, "Channels").setText("5");
        EXPECT_EQ(field(shown, "Channels").text(), "5");
        shown.accept();
    });
    EXPECT_EQ(dialog.m_nBrushes, 19);
    EXPECT_EQ(dialog.m_nChannels, 5);
}

TEST_F(BrushDialogs, ConfigureTakesMaximaFromOneTo10000)
{
    CDlgConfigureBrushtable dialog;
    preset(dialog, 4);
    dialog.m_aliases = QStringList{"zeta", "alpha"};
    // One answer for each of the two refusals below, 0 and 10001.
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerMessageBox(IDOK);
    const int result = run(dialog, "ConfigureBrushtable", [this](QDialog& shown) {
        // The aliases are offered in sorted order, not in the order given.
        EXPECT_EQ(shown.findChild<QComboBox*>("Alias")->itemText(0), "alpha");
        EXPECT_FALSE(okWith(shown, "Max2", "0"));
        EXPECT_EQ(lastMessage(), "Please enter a number between 1 and 10000.");
        EXPECT_FALSE(okWith(shown, "Max2", "10001"));
        EXPECT_TRUE(okWith(shown, "Max2", "1")) << "1";
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The maxima are indexed from 0, so Max2 is element 1. Both limits, 1 here and 10000 below,
    // are accepted.
    EXPECT_EQ(dialog.m_maxima[1], 1.0);
    // The list serves to fill the combo box and comes back empty.
    EXPECT_TRUE(dialog.m_aliases.isEmpty());

    CDlgConfigureBrushtable highest;
    preset(highest, 4);
    run(highest, "ConfigureBrushtable", [this](QDialog& shown) { EXPECT_TRUE(okWith(shown, "Max4", "10000")); });
    EXPECT_EQ(highest.m_maxima[3], 10000.0);
}

// With five channels the bad value is visible, so the user can see what is refused and put it
// right.
TEST_F(BrushDialogs, APresetFifthMaximumOutOfRangeIsShownAndCanBeCorrected)
{
    CDlgConfigureBrushtable dialog;
    preset(dialog, 5);
    dialog.m_maxima[4] = 20000;
    m_prompts.answerMessageBox(IDOK);
    run(dialog, "ConfigureBrushtable", [this](QDialog& shown) {
        EXPECT_TRUE(field(shown, "Max5").isVisible());
        EXPECT_EQ(field(shown, "Max5").text(), "20000");
        EXPECT_FALSE(okWith(shown, "Max5", "20000"));
        EXPECT_TRUE(okWith(shown, "Max5", "500"));
    });
    EXPECT_EQ(dialog.m_maxima[4], 500.0);

    // With three channels the fifth maximum is not in use: OK goes through without a message, and
    // the 20000 comes back unchanged.
    CDlgConfigureBrushtable threeChannels;
    preset(threeChannels, 3);
    threeChannels.m_maxima[4] = 20000;
    const int result = run(threeChannels, "ConfigureBrushtable", [](QDialog& shown) { shown.accept(); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(threeChannels.m_maxima[4], 20000.0);
}

// In the config line the alias stands between brackets, as in Alias=[bd1], so a "]" inside it
// would end it early. The alias is a combo box, so the line edit helper does not serve here and OK
// is pressed directly.
TEST_F(BrushDialogs, AnAliasWithABracketIsRefused)
{
    CDlgConfigureBrushtable dialog;
    preset(dialog, 3);
    m_prompts.answerMessageBox(IDOK);
    run(dialog, "ConfigureBrushtable", [this](QDialog& shown) {
        shown.findChild<QComboBox*>("Alias")->setEditText("a]b");
        shown.accept();
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(lastMessage(), "An alias cannot contain \"]\".");
        shown.findChild<QComboBox*>("Alias")->setEditText("ab");
        shown.accept();
    });
    EXPECT_EQ(dialog.m_strAlias, "ab");
}

TEST_F(BrushDialogs, ATableNameMustBeANameOfTheLanguage)
{
    const QString refusedMessage =
        "Please enter a name of at most 16 characters: a letter, then letters, digits or \"_\".";
    CDlgConfigureBrushtable dialog;
    preset(dialog, 3);
    // Empty, blank, a leading digit, a space inside, a bracket, a line break, a leading
    // underscore, and 17 characters, one more than allowed.
    const char* refused[] = {"", "  ", "1bd", "bd x", "bd]", "bd\nx", "_bd", "abcdefghijklmnopq"};
    // All answers are queued before the dialog runs, one for each refused name.
    for (int answer = 0; answer < static_cast<int>(std::size(refused)); ++answer)
        m_prompts.answerMessageBox(IDOK);
    const int result = run(dialog, "ConfigureBrushtable", [&](QDialog& shown) {
        for (const char* name : refused) {
            EXPECT_FALSE(okWith(shown, "Name", name)) << name;
            EXPECT_EQ(QString::fromStdString(lastMessage()), refusedMessage) << name;
        }
        // Spaces around the name are dropped rather than refused, so " bd_A1 " comes back as
        // "bd_A1".
        EXPECT_TRUE(okWith(shown, "Name", " bd_A1 "));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.m_strName, "bd_A1");

    CDlgConfigureBrushtable longest;
    preset(longest, 3);
    // Exactly 16 characters, the longest name accepted.
    run(longest, "ConfigureBrushtable", [this](QDialog& shown) { EXPECT_TRUE(okWith(shown, "Name", "abcdefghijklmn_6")); });
    EXPECT_EQ(longest.m_strName, "abcdefghijklmn_6");
}

// The name field opens with the focus and its text selected, so the first key replaces the
// proposal. Without the selection, typing would add to "bd2" instead of giving "door".
TEST_F(BrushDialogs, TheProposedTableNameIsReplacedByWhatIsTyped)
{
    CDlgConfigureBrushtable dialog;
    preset(dialog, 3);
    dialog.m_strName = "bd2";
    run(dialog, "ConfigureBrushtable", [](QDialog& shown) {
        EXPECT_EQ(shown.focusWidget(), &field(shown, "Name"));
        QTest::keyClicks(shown.focusWidget(), "door");
        shown.accept();
    });
    EXPECT_EQ(dialog.m_strName, "door");
}

// Three headings and no values given: the dialog gives back three values, and the two fields left
// alone come back as 0. The limits 0 and 100 belong to the range, while 100.5 and -1 do not. The
// brush number is shown but cannot be edited.
TEST_F(BrushDialogs, EditBrushTakesValuesFromZeroToTheMaximum)
{
    CDlgEditBrush dialog;
    dialog.m_headings = {"Paint", "Air", "Fan"};
    dialog.m_nBrush = 4;
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerMessageBox(IDOK);
    run(dialog, "EditBrush", [this](QDialog& shown) {
        EXPECT_EQ(field(shown, "Brush").text(), "4");
        EXPECT_FALSE(field(shown, "Brush").isEnabled());
        EXPECT_EQ(shown.findChild<QLabel*>("Label1")->text(), "Paint:");
        EXPECT_FALSE(okWith(shown, "Value3", "100.5"));
        EXPECT_EQ(lastMessage(), "Please enter a number between 0 and 100.");
        EXPECT_FALSE(okWith(shown, "Value3", "-1"));
        EXPECT_TRUE(okWith(shown, "Value3", "100"));
    });
    EXPECT_EQ(dialog.m_values, (std::vector<double>{0, 0, 100}));

    CDlgEditBrushValues fourChannels;
    fourChannels.m_values = {1, 2, 3, 4};
    // This dialog goes by the same object name, "EditBrush", but has a fourth value and accepts
    // 1000, beyond the 100 of the other one.
    run(fourChannels, "EditBrush", [this](QDialog& shown) { EXPECT_TRUE(okWith(shown, "Value4", "1000")); });
    EXPECT_EQ(fourChannels.m_values, (std::vector<double>{1, 2, 3, 1000}));
}

TEST_F(BrushDialogs, CaptionTakesSixteenCharactersUnderTheCallersTitle)
{
    CDlgCaption dialog;
    dialog.m_strTitle = "New Brushtable";
    dialog.m_strPrompt = "Name:";
    run(dialog, "Caption", [](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "New Brushtable");
        // Twenty letters are typed, and the field stops taking them after the sixteenth, "p",
        // without a message.
        QTest::keyClicks(&field(shown, "Text"), "abcdefghijklmnopqrst");
        shown.accept();
    });
    EXPECT_EQ(dialog.m_strText, "abcdefghijklmnop");
}

} // namespace

} // namespace brusheditortest
