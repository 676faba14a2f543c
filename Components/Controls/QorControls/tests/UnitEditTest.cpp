// The speed and distance edit controls as a host meets them: registered, created by ProgID, called by dispid,
// their field and unit list looked at in their window.

#include "Components/Controls/QorControls/QorControlsInterfaces.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ControlHost.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/IControlWidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace qorcontrolstest {

namespace {

using namespace QORCONTROLSLib;
using testing_support::ControlHost;
namespace id = dispid::IEditUnit;

const std::filesystem::path library = std::filesystem::path(testing_support::BuildFolders::programFolder()) / "libQorControls.so";

// Each test gets its own registry store, registration, control and window. The helpers go through
// IDispatch as a scripting host would, while field() and unitList() look at the widgets directly,
// so a test can compare what the host reads with what the user sees.
class UnitEdit : public testing::Test {
protected:
    UnitEdit()
    {
        // Comes first because Qt needs an application object before a widget is built.
        ControlHost::application();
        EXPECT_TRUE(ControlHost::registerLibrary(library));
    }

    // The control by ProgID with its window made.
    void create(const char16_t* progId)
    {
        m_control = ControlHost::create(progId);
        // ASSERT macros return from the enclosing function, so this helper has to return void.
        ASSERT_TRUE(m_control);
        com::ComPtr<IControlWidget> control;
        ASSERT_EQ(m_control->QueryInterface(com::interfaceId<IControlWidget>(), control.putVoid()), S_OK);
        // With no parent given, the fixture owns the window. UnitEditField holds it only through a
        // QPointer, which turns null when the window is deleted.
        m_window.reset(control->widget(nullptr));
        ASSERT_TRUE(m_window);
    }

    // Value is a property with a parameter: the unit goes first and the new number last.
    HRESULT putValue(LONG unit, double value) { return ControlHost::put(*m_control, id::Value, {unit, value}); }
    double value(LONG unit) { return ControlHost::get(*m_control, id::Value, {unit}).dblVal(); }
    HRESULT putUnit(LONG unit) { return ControlHost::put(*m_control, id::Unit, {unit}); }
    LONG unit() { return ControlHost::get(*m_control, id::Unit).lVal(); }

    // Both children are found by object name, so these strings must match the names the window
    // sets.
    QLineEdit& field() { return *m_window->findChild<QLineEdit*>("NumberField"); }
    QComboBox& unitList() { return *m_window->findChild<QComboBox*>("UnitList"); }
    std::string shown() { return field().text().toStdString(); }
    std::string chosenUnit() { return unitList().currentText().toStdString(); }
    std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        for (int index = 0; index < unitList().count(); ++index)
            names.push_back(unitList().itemText(index).toStdString());
        return names;
    }

    // The member order matters. The store exists before the constructor body registers the
    // library, and destruction runs backwards: window, control, then store.
    testing_support::TemporaryRegistryStore m_store;
    com::ComPtr<IDispatch> m_control;
    std::unique_ptr<QWidget> m_window;
};

TEST_F(UnitEdit, RegistrationWritesBothClassesAsInsertableControls)
{
    const std::u16string typeLibrary = typeLibraryText;
    const testing_support::RegisteredControl classes[] = {
        {u"{980EF80F-0CD1-4B7E-AB63-488E9468068E}", editSpeedProgId, "EditSpeed Class", "101",
         platform::CodePage::utf16ToUtf8(typeLibrary), "131473", true},
        {u"{215C603F-565A-499F-9B03-7746F0DD2008}", editDistanceProgId, "EditDistance Class", "104",
         platform::CodePage::utf16ToUtf8(typeLibrary), "131473", true},
    };
    // One registerLibrary call in the fixture must have written both classes.
    for (const auto& control : classes) {
        ControlHost::expectRegistered(control, library);
        EXPECT_TRUE(ControlHost::keyExists(u"CLSID\\" + control.clsid + u"\\Programmable"));
    }
}

TEST_F(UnitEdit, TheListsShowTheirFamilySortedWithTheBaseUnitChosen)
{
    create(editSpeedProgId);
    // Sorting separates list positions from unit numbers: "ft/min" is first in the list but is
    // unit 3, and "mm/sec" is last but is unit 0. The selection therefore has to go by name.
    EXPECT_EQ(listed(), (std::vector<std::string>{"ft/min", "m/min", "m/sec", "mm/sec"}));
    EXPECT_EQ(chosenUnit(), "mm/sec");
    EXPECT_EQ(unit(), speed_mm_per_sec);
    // The speed control is released here while its window still stands; that window is deleted
    // only when reset() takes over the new one.
    create(editDistanceProgId);
    EXPECT_EQ(listed(), (std::vector<std::string>{"ft", "in", "m", "mm"}));
    EXPECT_EQ(chosenUnit(), "mm");
    EXPECT_EQ(unit(), distance_mm);
}

// The field stays in mm throughout, so -2 ft shows as -2 * 0.3048 / 0.001 = -609.6. "%G" changes
// to an exponent below 1E-04 or from seven integer digits on, hence 1E-05 but 0.01, and 1234567 is
// rounded to 1.23457E+06.
TEST_F(UnitEdit, ADistanceIsShownInTheFieldsUnitWithSixSignificantDigits)
{
    create(editDistanceProgId);
    const struct {
        LONG unit;
        double value;
        std::string shown;
    } cases[] = {
        {distance_in, 1, "25.4"},
        {distance_m, 0.00001, "0.01"},
        {distance_mm, 1234567, "1.23457E+06"},
        {distance_ft, -2, "-609.6"},
        {distance_mm, 0.00001, "1E-05"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(putValue(entry.unit, entry.value), S_OK);
        EXPECT_EQ(shown(), entry.shown) << entry.value;
    }
}

// Reading stops at the first character that cannot continue a decimal: "12abc" gives 12, "0x10"
// gives the 0 before the x, and "  -7.5e1 mm" gives -75 once the blanks are skipped. 1e400 is too
// large for a double and counts as no number.
TEST_F(UnitEdit, TheFieldIsReadAsTheDecimalNumberThatLeadsIt)
{
    create(editDistanceProgId);
    const struct {
        const char* typed;
        double millimetres;
    } cases[] = {
        {"12abc", 12}, {"", 0}, {"inf", 0}, {"nan", 0}, {"0x10", 0}, {"abc", 0},
        {"  -7.5e1 mm", -75}, {"1e400", 0}, {"\xC3\xA4\xE2\x82\xAC", 0},
    };
    for (const auto& entry : cases) {
        // setText emits textChanged but not textEdited, so the value read next depends on the
        // window reporting the former.
        field().setText(QString::fromUtf8(entry.typed));
        EXPECT_EQ(value(distance_mm), entry.millimetres) << entry.typed;
    }
    // Even cut to QLineEdit's default limit of 32767 characters, this has far more digits than the
    // 309 of the largest double.
    field().setText(QString(100000, QChar('9')));
    EXPECT_EQ(value(distance_mm), 0) << "a number too large for a double reads as none";
}

TEST_F(UnitEdit, ChoosingAnotherUnitKeepsTheNumberAndReadsItInThatUnit)
{
    create(editDistanceProgId);
    ASSERT_EQ(putValue(distance_mm, 5), S_OK);
    // The index is looked up by name because the list is sorted and its positions are not unit
    // numbers.
    unitList().setCurrentIndex(unitList().findText("m"));
    EXPECT_EQ(shown(), "5");
    EXPECT_EQ(unit(), distance_m);
    // The untouched "5" now means 5 m, which is 5 * 1 / 0.001 = 5000 mm.
    EXPECT_DOUBLE_EQ(value(distance_mm), 5000);
}

TEST_F(UnitEdit, ASpeedConvertsThroughMetresPerSecond)
{
    create(editSpeedProgId);
    ASSERT_EQ(putValue(speed_m_per_sec, 1), S_OK);
    // The field is in mm/sec, so 1 m/sec is stored as 1 * 1000 / 1 = 1000, and the reads below
    // convert from that text.
    EXPECT_EQ(shown(), "1000");
    EXPECT_DOUBLE_EQ(value(speed_m_per_min), 60);
    // The expected literal is cut to 15 digits, an error larger than EXPECT_DOUBLE_EQ tolerates,
    // so a margin is given.
    EXPECT_NEAR(value(speed_ft_per_min), 196.850393700787, 1e-9);
    EXPECT_DOUBLE_EQ(value(speed_mm_per_sec), 1000);
}

// The list names the unit the host set, so the user never reads a number in a unit it is not taken in.
TEST_F(UnitEdit, PuttingTheUnitSelectsItsNameInTheList)
{
    create(editSpeedProgId);
    ASSERT_EQ(putValue(speed_mm_per_sec, 1000), S_OK);
    EXPECT_EQ(putUnit(speed_m_per_min), S_OK);
    EXPECT_EQ(unit(), speed_m_per_min);
    EXPECT_EQ(chosenUnit(), "m/min");
    EXPECT_EQ(shown(), "1000");
    // The 1000 that was put as mm/sec is now read as m/min: 1000 * 1 / 60, about 16.67 m/sec.
    EXPECT_DOUBLE_EQ(value(speed_m_per_sec), 1000.0 / 60);
}

TEST_F(UnitEdit, ValuesAndUnitPutBeforeTheWindowExistsAreShownInIt)
{
    // create() is not used because it would make the window at once.
    m_control = ControlHost::create(editDistanceProgId);
    ASSERT_TRUE(m_control);
    // The unit goes first, so that 254 mm is converted to 254 * 0.001 / 0.0254 = 10 in. In the
    // other order the field would hold "254" and be read as inches.
    ASSERT_EQ(putUnit(distance_in), S_OK);
    ASSERT_EQ(putValue(distance_mm, 254), S_OK);
    EXPECT_DOUBLE_EQ(value(distance_in), 10);
    com::ComPtr<IControlWidget> control;
    ASSERT_EQ(m_control->QueryInterface(com::interfaceId<IControlWidget>(), control.putVoid()), S_OK);
    m_window.reset(control->widget(nullptr));
    EXPECT_EQ(shown(), "10");
    EXPECT_EQ(chosenUnit(), "in");
}

TEST_F(UnitEdit, UnitsOutsideTheFamilyAreRefusedAndChangeNothing)
{
    create(editDistanceProgId);
    ASSERT_EQ(putValue(distance_mm, 7), S_OK);
    // 4 and -1 lie just outside the valid range 0..3; 9 is further out.
    for (const LONG bad : {4, -1, 9}) {
        EXPECT_EQ(putUnit(bad), E_INVALIDARG) << bad;
        EXPECT_EQ(putValue(bad, 1), E_INVALIDARG) << bad;
        // Starts as S_OK, so the check fails if the call reports nothing.
        HRESULT hr = S_OK;
        ControlHost::invoke(*m_control, id::Value, DISPATCH_PROPERTYGET, {bad}, &hr);
        EXPECT_EQ(hr, E_INVALIDARG) << bad;
    }
    // The 7 mm put before the loop must have survived every refused call.
    EXPECT_EQ(unit(), distance_mm);
    EXPECT_EQ(chosenUnit(), "mm");
    EXPECT_EQ(shown(), "7");
}

TEST_F(UnitEdit, NullResultPointersAreRefusedBeforeTheUnit)
{
    create(editDistanceProgId);
    // The direct interface is used because the dispatch helpers offer no way to pass a null pVal.
    com::ComPtr<IEditDistance> distance;
    ASSERT_EQ(m_control->QueryInterface(IID_IEditDistance, distance.putVoid()), S_OK);
    // Both arguments are bad here; E_POINTER shows that the pointer is checked first.
    EXPECT_EQ(distance->get_Value(9, nullptr), E_POINTER);
    EXPECT_EQ(distance->get_Value(distance_m, nullptr), E_POINTER);
    EXPECT_EQ(distance->get_Unit(nullptr), E_POINTER);
}

TEST_F(UnitEdit, NumbersBeyondTheFieldsRangeAreShownAsTheFormatWritesThem)
{
    create(editSpeedProgId);
    const struct {
        double value;
        std::string shown;
    } cases[] = {
        // 1e308 m/sec is more mm/sec than a double holds.
        {1e308, "INF"}, {std::numeric_limits<double>::infinity(), "INF"}, {std::nan(""), "NAN"}, {1e300, "1E+303"},
    };
    for (const auto& entry : cases) {
        // The put succeeds even when the result is no finite number, because only the unit is
        // checked. 1e300 m/sec becomes 1e303 mm/sec, still within a double's range of about
        // 1.8e308.
        EXPECT_EQ(putValue(speed_m_per_sec, entry.value), S_OK);
        EXPECT_EQ(shown(), entry.shown) << entry.value;
    }
}

} // namespace

} // namespace qorcontrolstest
