#pragma once
// The report list the shell list control shows: four columns, rows in the control's order (the list never sorts
// by itself). It tells its owner of activation, selection changes and column clicks.

#include "Components/Transfer/TorvoFTP/ShellListRow.h"

#include <QTreeWidget>

#include <functional>
#include <vector>

namespace torvoftp {

class ShellListView : public QTreeWidget {
public:
    struct Handlers {
        std::function<void()> activated;
        std::function<void()> selectionChanged;
        std::function<void(int column)> columnClicked;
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

private:
    Handlers m_handlers;
};

} // namespace torvoftp
