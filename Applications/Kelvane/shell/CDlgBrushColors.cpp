/*
 * Shows the brush colours in a colour list with a name and a small sample line for each, and
 * copies them between the list and m_brushColors. LoadControls fills the list from the array and
 * SaveControls writes it back, so edits reach the array only through SaveControls.
 */
#include "Applications/Kelvane/shell/CDlgBrushColors.h"

#include "Applications/Kelvane/shell/CColorList.h"

#include <QGroupBox>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

namespace kelvane {

namespace {

constexpr int pictureSide = 15;
// A line two pixels high across the middle, from (1, 6) to (14, 8).
const QRect brushLine(1, 6, 13, 2);

QStringList brushNames()
{
    QStringList names;
    // Names count from 1 while indexes count from 0: index 0 is "Brush 1".
    for (int brush = 1; brush <= DefaultColors::brushColorCount; ++brush)
        names.append(QStringLiteral("Brush %1").arg(brush));
    return names;
}

QPixmap brushPicture(int index, const std::vector<COLORREF>& colors)
{
    QPixmap picture(pictureSide, pictureSide);
    picture.fill(QPalette().color(QPalette::Base));
    QPainter(&picture).fillRect(brushLine, DefaultColors::toQColor(colors[static_cast<std::size_t>(index)]));
    return picture;
}

} // namespace

CDlgBrushColors::CDlgBrushColors()
    : COptionsPage(221, "Brush Colors")
    , m_colors(new CColorList(1142, brushNames(), &CDlgBrushColors::GetDefaultColor, brushPicture))
{
    auto* group = new QGroupBox("&Brush:");
    (new QVBoxLayout(group))->addWidget(m_colors);
    (new QVBoxLayout(this))->addWidget(group);
}

COLORREF CDlgBrushColors::GetDefaultColor(int index)
{
    const int count = DefaultColors::brushColorCount;
    // The second modulo brings negative indexes into range: with 10 colours, -1 gives 9 and 12
    // gives 2.
    return DefaultColors::brushColor(((index % count) + count) % count);
}

void CDlgBrushColors::LoadControls()
{
    m_colors->SetColors({m_brushColors.begin(), m_brushColors.end()});
}

bool CDlgBrushColors::SaveControls()
{
    // Copies as many colours as the list holds, so the list must never hold more than
    // brushColorCount.
    std::copy(m_colors->Colors().begin(), m_colors->Colors().end(), m_brushColors.begin());
    return true;
}

} // namespace kelvane
