/*
 * Lays out the point editor options page, which keeps column names, number formats and visibility
 * separately for each kind of machine. The state of one kind is two lists of tokens divided by '|'
 * and a bit mask. ShowMachine loads them from the application's profile for the kind selected in
 * the combo box and fills the controls; ApplyControls puts the controls back into them and saves
 * under m_nKind. The combo box and m_nKind differ for a moment when the user picks another
 * machine, and the order of calls in OnMachineChanged relies on that.
 */
#include "Applications/Kelvane/shell/CDlgRobtargetEditor.h"

#include "Applications/Kelvane/shell/PointEditorSettings.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Text/NumberText.h"
#include "Shared/TokenString/CTokenString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <vector>

namespace kelvane {

namespace {

using namespace pointeditor;

// Positions count from 1, and position p belongs to mask bit 32 - p: position 1 to bit 31,
// position 15 to bit 17.
constexpr int columnCount = 20;
constexpr int maxDecimals = 6;
// The last position before the external axes, so axis 1 stands at 14 + 1 = 15.
constexpr int firstAxisPosition = 14;
// Positions 1 to 6 take their format from the two spin boxes; from here on the stored formats are
// kept.
constexpr int firstKeptFormat = 7;

// The place of a text is the number of its kind, used as combo box index, as m_nKind and for the
// settings key. Another order would attach saved settings to the wrong machine.
const char* const kindTexts[] = {"Robot", "Side machine", "Top machine - 3 Bell", "Top machine - 4 Bell"};

// The twenty tokens of a list; a missing or empty one is the default list's token at its place.
std::vector<std::string> tokensOf(const std::string& list, const char* defaults)
{
    kvshared::CTokenString<char> given(list, '|');
    kvshared::CTokenString<char> fallback(defaults, '|');
    std::vector<std::string> tokens;
    for (int position = 1; position <= columnCount; ++position) {
        // Both lists move on in every round, even if the default is not needed, so that they stay
        // at the same place: "A||C" over "X|Y|Z" begins A, Y, C.
        const std::string token = given.NextToken();
        const std::string defaultToken = fallback.NextToken();
        tokens.push_back(token.empty() ? defaultToken : token);
    }
    return tokens;
}

std::string joined(const std::vector<std::string>& tokens)
{
    kvshared::CTokenString<char> list('|');
    for (const std::string& token : tokens)
        list.AddToken(token);
    return list.GetText();
}

std::uint32_t bit(int number)
{
    // The one is unsigned because bit 31 is in use, which is the sign bit of a 32-bit int.
    return std::uint32_t{1} << number;
}

// Both ends are included: 31 and 29 with set true switch on 0xE0000000 and leave the other bits
// alone.
void setBits(std::uint32_t& mask, int highest, int lowest, bool set)
{
    for (int number = lowest; number <= highest; ++number)
        mask = set ? (mask | bit(number)) : (mask & ~bit(number));
}

const platform::app::CWinApp* application()
{
    return platform::app::AfxGetApp();
}

} // namespace

CDlgRobtargetEditor::CDlgRobtargetEditor()
    : COptionsPage(271, "Point Editor"),
      m_machine(new QComboBox),
      m_translation(new QCheckBox("Translation")),
      m_orientation(new QCheckBox("Orientation")),
      m_configuration(new QCheckBox("Robot configuration")),
      m_translationDecimals(new QSpinBox),
      m_orientationDecimals(new QSpinBox),
      m_nMask(defaultVisibleMask),
      m_strColumnNames(defaultColumnNames),
      m_strColumnFormats(defaultColumnFormats)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Machine type :"), 0, 0);
    layout->addWidget(m_machine, 0, 1);
    for (const char* text : kindTexts)
        m_machine->addItem(text);

    auto* visible = new QGroupBox("Visible data, resolution");
    auto* visibleLayout = new QGridLayout(visible);
    for (QSpinBox* decimals : {m_translationDecimals, m_orientationDecimals})
        decimals->setRange(0, maxDecimals);
    visibleLayout->addWidget(m_translation, 0, 0);
    visibleLayout->addWidget(m_translationDecimals, 0, 1);
    visibleLayout->addWidget(m_orientation, 1, 0);
    visibleLayout->addWidget(m_orientationDecimals, 1, 1);
    visibleLayout->addWidget(m_configuration, 2, 0);
    layout->addWidget(visible, 1, 0, 1, 2);

    auto* axes = new QGroupBox("External axis");
    auto* axesLayout = new QGridLayout(axes);
    for (int axis = 1; axis <= axisCount; ++axis) {
        auto* check = new QCheckBox;
        auto* name = new QLineEdit;
        m_axisChecks[static_cast<std::size_t>(axis - 1)] = check;
        m_axisNames[static_cast<std::size_t>(axis - 1)] = name;
        axesLayout->addWidget(check, axis - 1, 0);
        axesLayout->addWidget(name, axis - 1, 1);
        // The axis is captured by value, since the loop variable is gone when the click comes.
        connect(check, &QCheckBox::clicked, this, [this, axis] { OnAxisClicked(axis); });
    }
    layout->addWidget(axes, 2, 0, 1, 2);
    // activated fires only for a choice by the user. The setCurrentIndex calls in SetMachineType
    // and LoadControls therefore do not run OnMachineChanged, which would save the controls before
    // they are filled.
    connect(m_machine, qOverload<int>(&QComboBox::activated), this, [this] { OnMachineChanged(); });
}

// Several machine types share a kind: 256 and 1024 both give kind 2, and a type not listed counts
// as a robot. Edits in the controls are not saved first; the settings of the new kind replace
// them.
bool CDlgRobtargetEditor::SetMachineType(int machineType)
{
    switch (machineType) {
    case 16:
        m_nKind = 1;
        break;
    case 256:
    case 1024:
        m_nKind = 2;
        break;
    case 512:
    case 2048:
        m_nKind = 3;
        break;
    default:
        m_nKind = 0;
    }
    // Has to come before ShowMachine, which goes by the combo box and not by m_nKind.
    m_machine->setCurrentIndex(m_nKind);
    ShowMachine();
    return true;
}

void CDlgRobtargetEditor::LoadControls()
{
    m_machine->setCurrentIndex(m_nKind);
    ShowMachine();
}

bool CDlgRobtargetEditor::SaveControls()
{
    ApplyControls();
    return true;
}

bool CDlgRobtargetEditor::LoadColumnSettings(const std::string& key)
{
    const platform::app::CWinApp* app = application();
    // Without a key or an application the members stay as they are.
    if (key.empty() || !app)
        return false;
    const std::string section = ColumnSettingsSection(key);
    m_strColumnNames = app->GetProfileString(section, "ColumnNames", defaultColumnNames);
    m_strColumnFormats = app->GetProfileString(section, "ColumnFormats", defaultColumnFormats);
    m_nMask = app->GetProfileInt(section, "VisibleMask", static_cast<int>(defaultVisibleMask));
    return true;
}

bool CDlgRobtargetEditor::SaveColumnSettings(const std::string& key)
{
    const platform::app::CWinApp* app = application();
    if (key.empty() || !app)
        return false;
    const std::string section = ColumnSettingsSection(key);
    // Each result is kept in its own variable so that all three writes are tried; a chain of &&
    // would skip the rest after a failure.
    const bool names = app->WriteProfileString(section, "ColumnNames", m_strColumnNames);
    const bool formats = app->WriteProfileString(section, "ColumnFormats", m_strColumnFormats);
    // The profile takes a signed number, so a mask with bit 31 set is written as a negative one;
    // converted back to unsigned it has the same bits.
    const bool mask = app->WriteProfileInt(section, "VisibleMask", static_cast<int>(m_nMask));
    return names && formats && mask;
}

void CDlgRobtargetEditor::ShowMachine()
{
    const int selected = m_machine->currentIndex();
    if (selected >= 0) {
        LoadColumnSettings(MachineKindKey(selected));
    } else {
        m_strColumnNames = defaultColumnNames;
        m_nMask = defaultVisibleMask;
    }
    // The highest bit speaks for its whole group, since ApplyControls sets the bits of a group
    // alike.
    m_translation->setChecked(m_nMask & bit(31));
    m_orientation->setChecked(m_nMask & bit(28));
    m_configuration->setChecked(m_nMask & bit(21));
    // In the same way position 1 speaks for the formats of positions 1 to 3, and position 4 for 4
    // to 6.
    m_translationDecimals->setValue(GetColumnPrecision(1));
    m_orientationDecimals->setValue(GetColumnPrecision(4));
    for (int axis = 1; axis <= axisCount; ++axis) {
        axisCheck(axis)->setChecked(m_nMask & bit(18 - axis));
        axisName(axis)->setText(QString::fromStdString(GetColumnName(firstAxisPosition + axis)));
        axisName(axis)->setEnabled(axisCheck(axis)->isChecked());
    }
}

void CDlgRobtargetEditor::ApplyControls()
{
    // The full list is taken apart and joined again so that the names this page does not show
    // survive. The vector counts from 0, so axis 1 at position 15 is element 14.
    std::vector<std::string> names = tokensOf(m_strColumnNames, defaultColumnNames);
    for (int axis = 1; axis <= axisCount; ++axis)
        names[static_cast<std::size_t>(firstAxisPosition + axis - 1)] = axisName(axis)->text().toStdString();
    m_strColumnNames = joined(names);

    std::vector<std::string> formats = tokensOf(m_strColumnFormats, defaultColumnFormats);
    // Two decimals give ".2f", the form in which GetColumnPrecision looks for the digit.
    const std::string translation = platform::NumberText::format(".%if", m_translationDecimals->value());
    const std::string orientation = platform::NumberText::format(".%if", m_orientationDecimals->value());
    for (int position = 1; position < firstKeptFormat; ++position)
        formats[static_cast<std::size_t>(position - 1)] = position <= 3 ? translation : orientation;
    m_strColumnFormats = joined(formats);

    setBits(m_nMask, 31, 29, m_translation->isChecked());
    setBits(m_nMask, 28, 26, m_orientation->isChecked());
    // Positions 7 to 10 have no box on this page and are hidden at each apply, whatever the loaded
    // mask held.
    setBits(m_nMask, 25, 22, false);
    setBits(m_nMask, 21, 18, m_configuration->isChecked());
    for (int axis = 1; axis <= axisCount; ++axis)
        setBits(m_nMask, 18 - axis, 18 - axis, axisCheck(axis)->isChecked());
    // Saved under m_nKind and not under the combo box's index, which already names the next
    // machine when OnMachineChanged calls this.
    SaveColumnSettings(MachineKindKey(m_nKind));
}

std::string CDlgRobtargetEditor::GetColumnName(int position)
{
    // Positions outside 1 to 20 make at() throw.
    return tokensOf(m_strColumnNames, defaultColumnNames).at(static_cast<std::size_t>(position - 1));
}

int CDlgRobtargetEditor::GetColumnPrecision(int position)
{
    const std::string format = tokensOf(m_strColumnFormats, defaultColumnFormats).at(static_cast<std::size_t>(position - 1));
    const std::size_t digit = format.find_first_of("0123456789");
    // Cuts off what stands before the first digit, so ".2f" becomes "2f". A format without a digit
    // gives an empty text, because substr would throw on npos.
    kvshared::CTokenString<char> rest(digit == std::string::npos ? std::string() : format.substr(digit), '|');
    return rest.GetNextInt(3);
}

void CDlgRobtargetEditor::OnMachineChanged()
{
    // The controls still show the old machine here and m_nKind still names it, so they are saved
    // before ShowMachine overwrites them. Going from Robot to Side machine saves kind 0, loads
    // kind 1 and only then sets m_nKind to 1; setting it first would store the robot's values
    // under the side machine.
    ApplyControls();
    ShowMachine();
    m_nKind = m_machine->currentIndex();
}

void CDlgRobtargetEditor::OnAxisClicked(int axis)
{
    axisName(axis)->setEnabled(axisCheck(axis)->isChecked());
}

} // namespace kelvane
