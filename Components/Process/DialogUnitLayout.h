#pragma once
// A process window's form laid out from its dialog template: every place is given in dialog units, which become
// pixels by the base units of the form's font, as the window system sizes a dialog. The template was drawn for
// an 8-point font narrower than the desktop's, so the base units also grow until every text (a label, a button's
// caption, a group's title) fits whole in its place.

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace processwindow {

class DialogUnitLayout {
public:
    // The widget at its place in dialog units; placed in pixels by apply().
    template <typename Widget>
    Widget* place(Widget* widget, int x, int y, int width, int height)
    {
        m_places.push_back({widget, QRect(x, y, width, height)});
        return widget;
    }

    // Places every widget and gives the form the size of the template, which it returns.
    QSize apply(QWidget& form, QSize templateUnits) const;

private:
    struct Place {
        QWidget* widget;
        QRect units;
    };

    // The pixels of four dialog units across and of eight down.
    QSize baseUnits(const QWidget& form) const;
    static QRect pixels(const QRect& units, QSize base);

    std::vector<Place> m_places;
};

} // namespace processwindow
