#include "Components/Process/DialogUnitLayout.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace processwindow {

namespace {

// The window system's average character width: the advance of the 52 letters, divided by 52.
const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// The pixels a widget's text needs across, with what the widget draws beside it; 0 for a widget without text.
int textWidth(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        // A push button's own hint asks for a desktop's default button width, which the template never gave.
        const int margin = widget.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &widget);
        return button->text().isEmpty() ? 0 : widget.fontMetrics().horizontalAdvance(button->text()) + 2 * margin;
    }
    const auto* label = qobject_cast<const QLabel*>(&widget);
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    const auto* group = qobject_cast<const QGroupBox*>(&widget);
    const bool holdsText = (label && !label->text().isEmpty()) || (button && !button->text().isEmpty()) ||
                           (group && !group->title().isEmpty());
    return holdsText ? widget.minimumSizeHint().width() : 0;
}

int textHeight(const QWidget& widget)
{
    return textWidth(widget) > 0 ? widget.fontMetrics().height() : 0;
}

// The base unit with which size dialog units give at least needed pixels.
int unitFor(int needed, int units, int unitsPerBase)
{
    return units > 0 ? static_cast<int>(std::ceil(needed * static_cast<double>(unitsPerBase) / units)) : 0;
}

} // namespace

QSize DialogUnitLayout::baseUnits(const QWidget& form) const
{
    const QFontMetrics metrics(form.font());
    int across = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    int down = metrics.height();
    for (const Place& place : m_places) {
        across = std::max(across, unitFor(textWidth(*place.widget), place.units.width(), 4));
        down = std::max(down, unitFor(textHeight(*place.widget), place.units.height(), 8));
    }
    return {across, down};
}

QRect DialogUnitLayout::pixels(const QRect& units, QSize base)
{
    return {units.x() * base.width() / 4, units.y() * base.height() / 8, units.width() * base.width() / 4,
            units.height() * base.height() / 8};
}

QSize DialogUnitLayout::apply(QWidget& form, QSize templateUnits) const
{
    const QSize base = baseUnits(form);
    for (const Place& place : m_places)
        place.widget->setGeometry(pixels(place.units, base));
    const QSize size = pixels(QRect(QPoint(), templateUnits), base).size();
    form.resize(size);
    return size;
}

} // namespace processwindow
