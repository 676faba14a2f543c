#pragma once
// The application's style, with each standard icon (title-bar and dock buttons, extension arrows) made once
// per process and shared: the style itself decodes the picture again for every widget that asks, and a main
// window asks for the same few many times. Everything else is the base style's.

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace platform {

class SharedIconStyle : public QProxyStyle {
public:
    explicit SharedIconStyle(QStyle* base);

    // Puts it in front of the application's current style, once.
    static void install();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QHash<int, QIcon> m_icons;
};

} // namespace platform
