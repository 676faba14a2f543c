/*
 * Lets the user choose which word classes are coloured and edit their seven colours. LoadControls
 * puts the mask and the colour array into the controls, so both must hold their values before it
 * runs. The two travel back differently: a click on a check box changes the mask at once, while
 * edited colours reach the array only in SaveControls.
 */
#include "Applications/Kelvane/shell/CDlgSyntaxColors.h"

#include "Applications/Kelvane/shell/CColorList.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace kelvane {

namespace {

struct Category {
    int id;
    const char* text;
    int bit;
};

// LoadControls pairs the boxes with these rows by index, so the constructor has to create them in
// this order.
constexpr Category categories[] = {
    {1013, "&Reserved Words", 0x01}, {1158, "&Instructions", 0x02}, {1016, "&Functions", 0x04},
    {1014, "&Datatypes", 0x08},      {1162, "&Comments", 0x10},     {1018, "&Numbers", 0x20},
    {1166, "&Strings", 0x40},
};

QPixmap syntaxPicture(int index, const std::vector<COLORREF>& colors)
{
    return CColorList::TextPicture(colors[static_cast<std::size_t>(index)], std::nullopt);
}

} // namespace

CDlgSyntaxColors::CDlgSyntaxColors()
    : COptionsPage(174, "Syntax Colors")
    , m_colors(new CColorList(
          1136, {"Reserved Words", "Instructions", "Functions", "Datatypes", "Comments", "Numbers", "Strings"},
          &CDlgSyntaxColors::GetDefaultColor, syntaxPicture))
{
    auto* categoryGroup = new QGroupBox("&Categories:");
    auto* categoryLayout = new QVBoxLayout(categoryGroup);
    for (const Category& category : categories) {
        QCheckBox* box = NewCheckBox(category.id, category.text);
        // Flipping the bit is right only while box and mask agree, which LoadControls brings
        // about; its setChecked does not emit clicked. With a mask of 0x41, a click on Strings
        // leaves 0x01.
        connect(box, &QCheckBox::clicked, this, [this, bit = category.bit] { m_nSyntaxColorMask ^= bit; });
        categoryLayout->addWidget(box);
        m_categories.push_back(box);
    }
    auto* colorGroup = new QGroupBox("C&olors:");
    (new QVBoxLayout(colorGroup))->addWidget(m_colors);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(categoryGroup);
    layout->addWidget(colorGroup);
}

COLORREF CDlgSyntaxColors::GetDefaultColor(int index)
{
    // An index outside the table gives 0, which is black.
    return index >= 0 && index < DefaultColors::syntaxColorCount ? DefaultColors::syntaxColor(index) : 0;
}

void CDlgSyntaxColors::LoadControls()
{
    for (std::size_t index = 0; index < m_categories.size(); ++index)
        m_categories[index]->setChecked((m_nSyntaxColorMask & categories[index].bit) != 0);
    m_colors->SetColors({m_syntaxColors.begin(), m_syntaxColors.end()});
}

bool CDlgSyntaxColors::SaveControls()
{
    std::copy(m_colors->Colors().begin(), m_colors->Colors().end(), m_syntaxColors.begin());
    return true;
}

} // namespace kelvane
