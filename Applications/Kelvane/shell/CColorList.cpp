/*
 * Shows named colours as list icons beside three buttons and keeps the current colours in a vector
 * with one entry for each name. An edit changes that vector and then calls redraw, which asks the
 * picture callback for every icon again. The defaults and the look of the pictures come from the
 * two callbacks given to the constructor, so the class itself knows nothing of what the colours
 * are for.
 */
#include "Applications/Kelvane/shell/CColorList.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvane {

namespace {

constexpr int textPictureWidth = 23;
constexpr int pictureHeight = 15;
constexpr int arialHeight = 14;

QPushButton* newButton(int id, const QString& text)
{
    auto* button = new QPushButton(text);
    // The number becomes the object name, so the button can be found by its id.
    button->setObjectName(QString::number(id));
    return button;
}

} // namespace

CColorList::CColorList(int listId, const QStringList& names, DefaultColor defaultColor, Picture picture)
    : m_list(new QListWidget), m_defaultColor(std::move(defaultColor)), m_picture(std::move(picture))
{
    m_list->setObjectName(QString::number(listId));
    m_list->addItems(names);
    m_list->setIconSize(QSize(textPictureWidth, pictureHeight));
    // The entries start at 0, which is black, and the items have no icons until the first redraw.
    m_colors.resize(static_cast<std::size_t>(names.size()));
    auto* change = newButton(1147, "&Change");
    auto* setDefault = newButton(1146, "&Default");
    auto* setAllDefaults = newButton(1145, "Default &All");
    connect(change, &QPushButton::clicked, this, [this] { OnChange(); });
    connect(setDefault, &QPushButton::clicked, this, [this] { OnDefault(); });
    connect(setAllDefaults, &QPushButton::clicked, this, [this] { OnDefaultAll(); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(change);
    buttons->addWidget(setDefault);
    buttons->addWidget(setAllDefaults);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout is installed on this widget, so the list and the buttons become its children and
    // are deleted with it.
    layout->addWidget(m_list);
    layout->addLayout(buttons);
}

void CColorList::SetColors(std::vector<COLORREF> colors)
{
    // A longer list is cut and a shorter one filled with black, so that an index keeps meaning the
    // same name.
    colors.resize(m_colors.size());
    m_colors = std::move(colors);
    redraw();
}

void CColorList::SetColor(int index, COLORREF color)
{
    if (index < 0 || index >= static_cast<int>(m_colors.size()))
        return;
    m_colors[static_cast<std::size_t>(index)] = color;
    redraw();
}

void CColorList::OnDefault()
{
    // The row is -1 when no item is current.
    const int index = m_list->currentRow();
    if (index >= 0)
        SetColor(index, m_defaultColor(index));
}

void CColorList::OnDefaultAll()
{
    // Writes into the vector directly and redraws once; SetColor would draw the whole list again
    // for each entry.
    for (std::size_t index = 0; index < m_colors.size(); ++index)
        m_colors[index] = m_defaultColor(static_cast<int>(index));
    redraw();
}

void CColorList::OnChange()
{
    const int index = m_list->currentRow();
    if (index < 0)
        return;
    const QColor chosen =
        QColorDialog::getColor(DefaultColors::toQColor(m_colors[static_cast<std::size_t>(index)]), this);
    // A cancelled dialog gives an invalid colour, and the old one then stays.
    if (chosen.isValid())
        SetColor(index, DefaultColors::toColorRef(chosen));
}

void CColorList::redraw()
{
    // All icons are renewed even after a single change, because the callback gets the whole vector
    // and may draw one item with the colour of another.
    for (int index = 0; index < m_list->count(); ++index)
        m_list->item(index)->setIcon(QIcon(m_picture(index, m_colors)));
}

QPixmap CColorList::TextPicture(COLORREF text, std::optional<COLORREF> background)
{
    QPixmap picture(textPictureWidth, pictureHeight);
    picture.fill(QPalette().color(QPalette::Base));
    QPainter painter(&picture);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(arialHeight);
    painter.setFont(arial);
    const QString sample = QStringLiteral("Abc");
    // boundingRect measures from the baseline, so its top is negative. Moving it down by the
    // ascent and right by 1 puts it where drawText sets the sample.
    const QRect textArea = painter.fontMetrics().boundingRect(sample).translated(1, painter.fontMetrics().ascent());
    if (background)
        painter.fillRect(textArea, DefaultColors::toQColor(*background));
    painter.setPen(DefaultColors::toQColor(text));
    painter.drawText(1, painter.fontMetrics().ascent(), sample);
    return picture;
}

} // namespace kelvane
