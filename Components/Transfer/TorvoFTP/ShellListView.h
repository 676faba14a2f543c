#pragma once
// The report list the shell list control shows: four columns, rows in the control's order (the list never sorts
// by itself). It tells its owner of activation, selection changes and column clicks, asks it for the data of a
// drag that starts and tells it when that drag has ended and whether it was dropped, and hands it what is
// dropped, with the row under the drop (-1 for none).

#include "Components/Transfer/TorvoFTP/ShellListRow.h"

#include <QTreeWidget>

class QMimeData;

#include <functional>
#include <vector>

namespace torvoftp {

class ShellListView : public QTreeWidget {
public:
    struct Handlers {
        std::function<void()> activated;
        std::function<void()> selectionChanged;
        std::function<void(int column)> columnClicked;
        std::function<QMimeData*()> dragData;
        std::function<void(const QMimeData& data, bool dropped)> dragEnded;
        std::function<bool(const QMimeData& data)> canDrop;
        std::function<Qt::DropAction(const QMimeData& data, bool copy, int row)> dropped;
    };

    explicit ShellListView(QWidget* parent);

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // The owner is gone: nothing is told any more.
    void detach() { m_handlers = {}; }
    void showRows(const std::vector<ShellListRow>& rows);
    // Indexes of the selected rows, from the top.
    std::vector<int> selectedRows() const;
    void selectRows(const std::vector<int>& rows);
    void activateFirstSelected();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptDrag(QDropEvent& event) const;

    Handlers m_handlers;
    // A drag is made ready or under way: the moves the copy's window serves start no other.
    bool m_dragging = false;
};

} // namespace torvoftp
