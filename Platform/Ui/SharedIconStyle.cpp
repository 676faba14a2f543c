#include "Platform/Ui/SharedIconStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

namespace platform {

namespace {

// A standard icon depends on the picture asked for and the layout direction (arrows point the other way
// from right to left), not on the widget that asks.
int iconKey(QStyle::StandardPixmap standardIcon, const QStyleOption* option)
{
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    return static_cast<int>(standardIcon) * 2 + (direction == Qt::RightToLeft ? 1 : 0);
}

} // namespace

SharedIconStyle::SharedIconStyle(QStyle* base) : QProxyStyle(base) {}

void SharedIconStyle::install()
{
    if (dynamic_cast<SharedIconStyle*>(QApplication::style()))
        return;
    // A new base of the same kind: the application deletes the style it replaces.
    QApplication::setStyle(new SharedIconStyle(QStyleFactory::create(QApplication::style()->objectName())));
}

QIcon SharedIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                    const QWidget* widget) const
{
    const int key = iconKey(standardIcon, option);
    const auto known = m_icons.constFind(key);
    if (known != m_icons.constEnd())
        return *known;
    const QIcon icon = QProxyStyle::standardIcon(standardIcon, option, widget);
    m_icons.insert(key, icon);
    return icon;
}

} // namespace platform
