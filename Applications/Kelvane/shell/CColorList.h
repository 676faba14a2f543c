#pragma once
// The colour part of the editor, syntax and brush colour pages: a list of named colours, each with its picture,
// and the buttons "&Change", "&Default" and "Default &All". The pictures are drawn again after every change.

#include "Applications/Kelvane/shell/DefaultColors.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QListWidget;

namespace kelvane {

class CColorList : public QWidget {
public:
    using DefaultColor = std::function<COLORREF(int index)>;
    using Picture = std::function<QPixmap(int index, const std::vector<COLORREF>& colors)>;

    CColorList(int listId, const QStringList& names, DefaultColor defaultColor, Picture picture);

    void SetColors(std::vector<COLORREF> colors);
    const std::vector<COLORREF>& Colors() const { return m_colors; }
    void SetColor(int index, COLORREF color);
    // The selected item's default; nothing without a selected item.
    void OnDefault();
    void OnDefaultAll();
    // The colour dialog on the selected item's colour.
    void OnChange();
    QListWidget& List() const { return *m_list; }

    // "Abc" at (1, 0) in Arial on a 23 by 15 picture of the window colour, in the text colour on its background.
    static QPixmap TextPicture(COLORREF text, std::optional<COLORREF> background);

private:
    void redraw();

    QListWidget* m_list;
    std::vector<COLORREF> m_colors;
    DefaultColor m_defaultColor;
    Picture m_picture;
};

} // namespace kelvane
