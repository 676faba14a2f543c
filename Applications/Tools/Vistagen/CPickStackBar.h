#pragma once
// The docking "Pick Stack" bar: the labels of the corners held so far, in pick order, and a button that
// deletes the selected one.

#include <QDockWidget>

class QListWidget;
class QPushButton;

namespace vistagen {

class CVistagenDoc;

class CPickStackBar : public QDockWidget {
public:
    CPickStackBar(CVistagenDoc& document, QWidget* parent = nullptr);
    ~CPickStackBar() override;

    void Refresh();
    void OnDelete();
    QListWidget* List() const { return m_list; }

private:
    CVistagenDoc& m_document;
    QPushButton* m_delete = nullptr;
    QListWidget* m_list = nullptr;
};

} // namespace vistagen
