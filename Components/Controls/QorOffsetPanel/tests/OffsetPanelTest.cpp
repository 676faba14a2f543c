// The linear offset panel as its host meets it: registered, created by ProgID, called by dispid, its Apply
// heard by a connected sink, its buttons clicked in its window.

#include "Components/Controls/QorOffsetPanel/QorOffsetPanelInterfaces.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ControlHost.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/IControlWidget.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace qoroffsetpaneltest {

namespace {

using namespace QOROFFSETPANELLib;
using testing_support::ControlHost;
namespace id = dispid::IOffsetLinear;
using ApplySink = testing_support::RecordingSink<DIID__IOffsetLinearEvents>;

const std::filesystem::path library = std::filesystem::path(testing_support::BuildFolders::programFolder()) / "libQorOffsetPanel.so";

// Each test gets a fresh control, created by ProgID. The window is worked through its child
// widgets and the results are read back through dispids, so a test sees both what the panel shows
// and what its host reads.
class OffsetPanel : public testing::Test {
protected:
    OffsetPanel()
    {
        // Widgets need a QApplication first, and the ProgID can be resolved only once the library
        // is registered. A constructor cannot use ASSERT, so a failed creation shows later, as a
        // null m_control.
        ControlHost::application();
        EXPECT_TRUE(ControlHost::registerLibrary(library));
        m_control = ControlHost::create(offsetLinearProgId);
    }

    // Asks the control for its widget and owns it, as no parent is given. ASSERT leaves just this
    // function, so a failed step here does not end the calling test.
    void makeWindow()
    {
        com::ComPtr<IControlWidget> control;
        ASSERT_EQ(m_control->QueryInterface(com::interfaceId<IControlWidget>(), control.putVoid()), S_OK);
        m_window.reset(control->widget(nullptr));
        ASSERT_TRUE(m_window);
    }

    template <typename Child>
    Child& child(const char* name)
    {
        // The object name and the class both have to match, so renaming a widget or changing its
        // type in the panel breaks the lookup.
        Child* found = m_window->findChild<Child*>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    QPushButton& button(const char* name) { return child<QPushButton>(name); }
    void spin(const char* name, int clicks = 1)
    {
        for (int click = 0; click < clicks; ++click)
            child<QToolButton>(name).click();
    }
    std::string shown(const char* field) { return child<QLineEdit>(field).text().toStdString(); }
    // As the user types: the field's text selected and typed over, the entry ended by Return.
    void type(const char* field, const QString& text)
    {
        QLineEdit& edit = child<QLineEdit>(field);
        edit.selectAll();
        // The Delete matters for an empty text: keyClicks then types nothing, and the old text
        // would still be there when Return ends the entry.
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Return);
    }

    double offset(DISPID which) { return ControlHost::get(*m_control, which).dblVal(); }
    LONG coordinateSystem() { return ControlHost::get(*m_control, id::CoordinateSystem).lVal(); }
    LONG enabled() { return ControlHost::get(*m_control, id::Enable).lVal(); }
    void putIncrement(double increment)
    {
        EXPECT_EQ(ControlHost::put(*m_control, id::IncrementalValue, {increment}), S_OK);
    }
    void putEnable(LONG value) { EXPECT_EQ(ControlHost::put(*m_control, id::Enable, {value}), S_OK); }
    void reset() { ControlHost::call(*m_control, id::ResetValues); }

    // Members are destroyed in reverse order: the window goes first, then the control, then the
    // registry store.
    testing_support::TemporaryRegistryStore m_store;
    com::ComPtr<IDispatch> m_control;
    std::unique_ptr<QWidget> m_window;
};

TEST_F(OffsetPanel, RegistrationWritesAnInsertableControl)
{
    const std::u16string clsid = u"{EDF8C7AF-F7C6-4AEC-AAA1-15504E87F734}";
    ControlHost::expectRegistered({clsid, offsetLinearProgId, "OffsetLinear Class", "101",
                                   "{03CBC532-0892-4666-AF00-CD745B2D7AEF}", "131473", true},
                                  library);
    EXPECT_TRUE(ControlHost::keyExists(u"CLSID\\" + clsid + u"\\Programmable"));
}

TEST_F(OffsetPanel, TheToggleButtonsChooseTheCoordinateSystem)
{
    ASSERT_TRUE(m_control);
    // Read before a window exists: "O" is the control's own starting choice, not something the
    // window sets.
    EXPECT_EQ(coordinateSystem(), coordinateSystemO);
    makeWindow();
    EXPECT_TRUE(button("O").isChecked());
    EXPECT_FALSE(button("T").isChecked());
    button("T").click();
    EXPECT_EQ(coordinateSystem(), coordinateSystemT);
    EXPECT_TRUE(button("T").isChecked());
    EXPECT_FALSE(button("O").isChecked());
    button("T").click();
    EXPECT_TRUE(button("T").isChecked()) << "the active button stays checked";
    button("O").click();
    EXPECT_EQ(coordinateSystem(), coordinateSystemO);
}

TEST_F(OffsetPanel, SpinsAddAndSubtractTheIncrement)
{
    makeWindow();
    // The increment starts at 0.5, so three clicks give 1.5.
    spin("OffsetXUp", 3);
    EXPECT_EQ(shown("OffsetX"), "1.50");
    EXPECT_EQ(offset(id::OffsetX), 1.5);
    spin("OffsetYDown");
    EXPECT_EQ(shown("OffsetY"), "-0.50");
    EXPECT_EQ(offset(id::OffsetY), -0.5);
    EXPECT_EQ(shown("OffsetZ"), "0.00");

    // sendEvent hands the key straight to the field, whatever has the focus, and still runs the
    // event filters installed on it.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&child<QLineEdit>("OffsetZ"), &up);
    EXPECT_EQ(offset(id::OffsetZ), 0.5) << "the field's arrow keys spin it";
}

TEST_F(OffsetPanel, ATypedOffsetIsTakenAndTheSpinsGoOnFromIt)
{
    makeWindow();
    type("OffsetX", "25");
    EXPECT_EQ(offset(id::OffsetX), 25.0);
    EXPECT_EQ(shown("OffsetX"), "25.00");
    type("OffsetY", " -12,5 ");
    EXPECT_EQ(offset(id::OffsetY), -12.5) << "a decimal comma is read as a point";
    type("OffsetZ", "+100000");
    EXPECT_EQ(offset(id::OffsetZ), 100000.0) << "the largest offset is taken";

    // No Return is sent here: the 7 is still pending when the arrow arrives, so it is taken first
    // and then raised by 0.5. Spinning the old 25 instead would give 25.5.
    QLineEdit& field = child<QLineEdit>("OffsetX");
    field.selectAll();
    QTest::keyClicks(&field, "7");
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(offset(id::OffsetX), 7.5) << "an arrow key takes what is typed, then spins";
    QTest::keyClick(&field, Qt::Key_PageUp);
    EXPECT_EQ(offset(id::OffsetX), 12.5) << "Page Up spins ten steps";
    QTest::keyClick(&field, Qt::Key_PageDown);
    EXPECT_EQ(offset(id::OffsetX), 7.5);
}

TEST_F(OffsetPanel, AnEntryThatIsNoOffsetIsRefusedAndChangesNothing)
{
    makeWindow();
    const auto sink = ApplySink::advise(*m_control);
    ASSERT_TRUE(sink);
    // The list mixes texts that are not wholly a number with numbers beyond the limit, such as
    // 1E300 and -100000.5. The empty text counts as no number, not as zero.
    for (const char* refused : {"abc", "12abc", "nan", "NaN", "inf", "-inf", "1E300", "-100000.5", "+-5", ""}) {
        SCOPED_TRACE(refused);
        // Resetting leaves the increment at 0.5, so each round starts again from 1.5, whatever the
        // round before did.
        reset();
        spin("OffsetXUp", 3);
        platform::ScriptedPromptService prompts;
        prompts.answerMessageBox(IDOK);
        type("OffsetX", refused);
        ASSERT_EQ(prompts.prompts().size(), 1u);
        EXPECT_EQ(prompts.prompts()[0].text, "Please enter a number from -100000 to 100000.");
        EXPECT_EQ(prompts.prompts()[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_EQ(offset(id::OffsetX), 1.5) << "the offset stays as it was";
        EXPECT_EQ(shown("OffsetX"), "1.50") << "the field never keeps what was refused";
        EXPECT_TRUE(prompts.faults().empty());
    }

    platform::ScriptedPromptService prompts;
    prompts.answerMessageBox(IDOK);
    QLineEdit& field = child<QLineEdit>("OffsetY");
    field.selectAll();
    QTest::keyClicks(&field, "1E300");
    // No Return was typed and click() does not move the focus, so Apply itself has to take the
    // pending text and stop when it is refused.
    button("Apply").click();
    EXPECT_TRUE(sink->heard.empty()) << "a refused value still being typed applies nothing";
    EXPECT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(offset(id::OffsetY), 0.0);
}

TEST_F(OffsetPanel, OffsetsAreReadRoundedHalfUpToFiveDecimals)
{
    makeWindow();
    putIncrement(0.1);
    // Ten binary additions of 0.1 end just below 1, at 0.9999999999999999; the value read has to
    // be exactly 1.
    spin("OffsetXUp", 10);
    EXPECT_EQ(offset(id::OffsetX), 1.0);

    // Scaled by 100000 this is a tie at 1.5. Half up takes it to 2, but takes -1.5 to -1, so the
    // two results are not mirror images.
    putIncrement(0.000015);
    spin("OffsetYUp");
    spin("OffsetZDown");
    EXPECT_EQ(offset(id::OffsetY), 0.00002);
    EXPECT_EQ(offset(id::OffsetZ), -0.00001);
}

TEST_F(OffsetPanel, TheFieldShowsFewerDecimalsTheLargerTheOffset)
{
    makeWindow();
    // The format follows the unrounded value: 9999.99 is below 10000, so it keeps one decimal and
    // shows "10000.0", while 10000 itself shows none. -5000 keeps two, as a negative value is
    // below both thresholds.
    const struct {
        double increment;
        const char* spin;
        std::string shown;
    } cases[] = {
        {999.996, "OffsetXUp", "1000.00"}, {1000, "OffsetXUp", "1000.0"}, {12345.6, "OffsetXUp", "12346"},
        {5000, "OffsetXDown", "-5000.00"}, {9999.99, "OffsetXUp", "10000.0"}, {10000, "OffsetXUp", "10000"},
    };
    for (const auto& entry : cases) {
        reset();
        putIncrement(entry.increment);
        spin(entry.spin);
        EXPECT_EQ(shown("OffsetX"), entry.shown) << entry.increment;
    }
}

TEST_F(OffsetPanel, AnyIncrementIsTakenWithoutHarm)
{
    makeWindow();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double increment;
        std::string shown;
        double read;
    } cases[] = {
        {0, "0.00", 0}, {-0.25, "-0.25", -0.25}, {1e300, std::string("1") + std::string(300, '0'), 1e300},
        {1e15, "1000000000000000", 1e15},
        // Scaled for the rounding, this overflows: it must come back as it is, not as inf.
        {1e305, std::string(305, '9'), 1e305},
    };
    for (const auto& entry : cases) {
        reset();
        putIncrement(entry.increment);
        spin("OffsetXUp");
        // Length and first eight characters are compared, not the whole text, because a huge
        // double prints other digits than its round literal: 1e305 is stored slightly low and
        // prints as 305 digits that begin with nines.
        EXPECT_EQ(shown("OffsetX").size(), entry.shown.size()) << entry.increment;
        EXPECT_EQ(shown("OffsetX").substr(0, 8), entry.shown.substr(0, 8)) << entry.increment;
        EXPECT_EQ(offset(id::OffsetX), entry.read) << entry.increment;
    }
    reset();
    putIncrement(nan);
    spin("OffsetXUp");
    // NaN equals nothing, itself included, so EXPECT_EQ cannot test it.
    EXPECT_TRUE(std::isnan(offset(id::OffsetX)));
    EXPECT_EQ(ControlHost::get(*m_control, id::IncrementalValue).vt(), VT_R8);
}

TEST_F(OffsetPanel, ApplyIsAnnouncedToConnectedSinks)
{
    makeWindow();
    // With two sinks, an event that reached just one of them would fail the test.
    const auto first = ApplySink::advise(*m_control);
    const auto second = ApplySink::advise(*m_control);
    ASSERT_TRUE(first && second);
    spin("OffsetXUp");
    button("Apply").click();
    EXPECT_EQ(first->heard, std::vector<DISPID>{dispid::_IOffsetLinearEvents::Apply});
    EXPECT_EQ(second->heard, std::vector<DISPID>{dispid::_IOffsetLinearEvents::Apply});
    EXPECT_EQ(offset(id::OffsetX), 0.5) << "the panel keeps its values";
}

TEST_F(OffsetPanel, DisablingClearsTheOffsetsAndKeepsTheCoordinateSystem)
{
    makeWindow();
    button("T").click();
    spin("OffsetXUp", 2);
    spin("OffsetZDown");
    putEnable(0);
    EXPECT_EQ(enabled(), 0);
    EXPECT_EQ(offset(id::OffsetX), 0);
    EXPECT_EQ(offset(id::OffsetZ), 0);
    EXPECT_EQ(shown("OffsetX"), "0.00");
    EXPECT_EQ(coordinateSystem(), coordinateSystemT);
    EXPECT_TRUE(button("T").isChecked());
    for (const char* name : {"T", "O", "Apply"})
        EXPECT_FALSE(button(name).isEnabled()) << name;
    for (const char* name : {"OffsetXUp", "OffsetXDown", "OffsetYUp", "OffsetYDown", "OffsetZUp", "OffsetZDown"})
        EXPECT_FALSE(child<QToolButton>(name).isEnabled()) << name;
    // Qt runs event filters before a disabled widget drops its input, so the panel's own filter
    // has to ignore the key.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&child<QLineEdit>("OffsetY"), &up);
    EXPECT_EQ(offset(id::OffsetY), 0) << "no arrow key spins a disabled panel";
    type("OffsetY", "9");
    EXPECT_EQ(offset(id::OffsetY), 0) << "nothing is typed into a disabled panel";

    // A second zero must change nothing. The 5 then shows that the value is handed back as it was
    // put, not turned into 1.
    putEnable(0);
    EXPECT_EQ(enabled(), 0);
    putEnable(5);
    EXPECT_EQ(enabled(), 5);
    for (const char* name : {"T", "O", "Apply"})
        EXPECT_TRUE(button(name).isEnabled()) << name;
    EXPECT_TRUE(child<QToolButton>("OffsetYUp").isEnabled());
}

TEST_F(OffsetPanel, ValuesAreResetAlsoWithoutAWindow)
{
    makeWindow();
    spin("OffsetYUp", 4);
    // The offsets belong to the control, so deleting the window loses nothing: four steps of 0.5
    // still read 2.
    m_window.reset();
    EXPECT_EQ(offset(id::OffsetY), 2.0);
    reset();
    EXPECT_EQ(offset(id::OffsetY), 0);
    putIncrement(2.5);
    EXPECT_EQ(ControlHost::get(*m_control, id::IncrementalValue).dblVal(), 2.5);
    putEnable(0);
    EXPECT_EQ(enabled(), 0);
    // A window made later has to start from the control's present state, here disabled with
    // cleared offsets.
    makeWindow();
    EXPECT_FALSE(button("Apply").isEnabled());
    EXPECT_EQ(shown("OffsetY"), "0.00");
}

TEST_F(OffsetPanel, NullResultPointersAreRefused)
{
    com::ComPtr<IOffsetLinear> panel;
    // The null has to go straight into the method, as the helpers that call by dispid take no
    // result pointer from the test.
    ASSERT_EQ(m_control->QueryInterface(IID_IOffsetLinear, panel.putVoid()), S_OK);
    EXPECT_EQ(panel->get_Enable(nullptr), E_POINTER);
    EXPECT_EQ(panel->get_IncrementalValue(nullptr), E_POINTER);
    EXPECT_EQ(panel->get_OffsetX(nullptr), E_POINTER);
    EXPECT_EQ(panel->get_OffsetY(nullptr), E_POINTER);
    EXPECT_EQ(panel->get_OffsetZ(nullptr), E_POINTER);
    EXPECT_EQ(panel->get_CoordinateSystem(nullptr), E_POINTER);
}

} // namespace

} // namespace qoroffsetpaneltest
