/*
 * Lays out the editor options page and moves its values between the public members and the
 * controls. A click on a radio button or the check box writes its member at once, and
 * updateButtons then sets all the buttons from the members. The tab size and the colours take the
 * slower way: LoadControls shows them, and their members change only when SaveControls reads them
 * back. The members therefore have to be filled before LoadControls is called.
 */
#include "Applications/Kelvane/shell/CDlgEditor.h"

#include "Applications/Kelvane/shell/CColorList.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvane {

namespace {

constexpr COLORREF white = 0xFFFFFF;
constexpr int bookmarkIndex = 4;

// Items 0 and 1 show the text colours, 2 and 3 the selection colours, the bookmark white on its colour.
QPixmap editorPicture(int index, const std::vector<COLORREF>& colors)
{
    // The bookmark has no partner colour, so it leaves first; index 4 would otherwise take pair 2
    // and show the selection colours.
    if (index == bookmarkIndex)
        return CColorList::TextPicture(white, colors[bookmarkIndex]);
    // Gives the first index of the pair: item 3 gets pair 2 and is drawn with colours 2 and 3, the
    // same picture as item 2.
    const std::size_t pair = index < 2 ? 0 : 2;
    return CColorList::TextPicture(colors[pair], colors[pair + 1]);
}

} // namespace

CDlgEditor::CDlgEditor()
    : COptionsPage(208, "Editor")
    , m_tabSize(NewEdit(1020))
    , m_insertSpaces(NewRadioButton(1022, "Insert &spaces"))
    , m_keepTabs(NewRadioButton(1021, "&Keep tabs"))
    , m_marginNone(NewRadioButton(1167, "&None"))
    , m_marginFixed(NewRadioButton(1025, "&Fixed"))
    , m_marginScrolling(NewRadioButton(1026, "&Scrolling"))
    , m_caseControl(NewCheckBox(1184, "&Enable"))
    , m_colors(new CColorList(1135,
                              {"Text Foreground", "Text Background", "Selection Foreground", "Selection Background",
                               "Bookmark"},
                              &CDlgEditor::GetDefaultColor, editorPicture))
{
    auto* tabs = new QGroupBox("Tabs");
    auto* tabLayout = new QFormLayout(tabs);
    tabLayout->addRow("&Tab size:", m_tabSize);
    tabLayout->addRow(m_insertSpaces);
    tabLayout->addRow(m_keepTabs);
    // Qt makes radio buttons with the same parent exclusive, so the margin needs its own box; in
    // one box with the tabs, choosing a margin would clear the tab choice.
    auto* margin = new QGroupBox("Margin");
    auto* marginLayout = new QVBoxLayout(margin);
    marginLayout->addWidget(m_marginNone);
    marginLayout->addWidget(m_marginFixed);
    marginLayout->addWidget(m_marginScrolling);
    auto* caseControl = new QGroupBox("Case Control");
    (new QVBoxLayout(caseControl))->addWidget(m_caseControl);
    auto* colors = new QGroupBox("Colors");
    (new QVBoxLayout(colors))->addWidget(m_colors);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(margin);
    layout->addWidget(caseControl);
    layout->addWidget(colors);

    // The inner lambda's reference binds to the page's own field, not to the parameter, so it
    // stays valid after setting returns.
    const auto setting = [this](QRadioButton* button, int& member, int value) {
        connect(button, &QRadioButton::clicked, this, [this, &member, value] {
            member = value;
            updateButtons();
        });
    };
    setting(m_insertSpaces, m_nKeepTabs, 0);
    setting(m_keepTabs, m_nKeepTabs, 1);
    setting(m_marginNone, m_nMarginType, 0);
    setting(m_marginFixed, m_nMarginType, 1);
    setting(m_marginScrolling, m_nMarginType, 2);
    connect(m_caseControl, &QCheckBox::clicked, this, [this](bool checked) {
        m_nCaseControl = checked ? 1 : 0;
        updateButtons();
    });
}

COLORREF CDlgEditor::GetDefaultColor(int index)
{
    return index >= 0 && index < DefaultColors::editorColorCount ? DefaultColors::editorColor(index) : 0;
}

void CDlgEditor::LoadControls()
{
    m_tabSize->setText(QString::number(m_nTabSize));
    m_colors->SetColors({m_editorColors.begin(), m_editorColors.end()});
    updateButtons();
}

bool CDlgEditor::SaveControls()
{
    // A tab size that cannot be read ends the save before the colours are copied.
    if (!ReadInt(*m_tabSize, m_nTabSize))
        return false;
    // The copy checks no size: the list must not hold more than editorColorCount colours, the
    // number LoadControls hands it.
    std::copy(m_colors->Colors().begin(), m_colors->Colors().end(), m_editorColors.begin());
    return true;
}

void CDlgEditor::updateButtons()
{
    // setChecked emits no clicked signal, so this does not call itself again. Clearing the checked
    // button of an exclusive group has no effect; checking its neighbour is what clears it.
    m_keepTabs->setChecked(m_nKeepTabs != 0);
    m_insertSpaces->setChecked(m_nKeepTabs == 0);
    m_marginNone->setChecked(m_nMarginType == 0);
    m_marginFixed->setChecked(m_nMarginType == 1);
    m_marginScrolling->setChecked(m_nMarginType == 2);
    m_caseControl->setChecked(m_nCaseControl != 0);
}

} // namespace kelvane
