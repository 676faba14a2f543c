#pragma once
// The control's window: the grid window over its whole area and the table-editing grid attached to it. The
// grid goes before the windows it draws in, as the engine needs.

#include "Components/Controls/Cellgrid/control/CEditTableGrid.h"

#include <QWidget>

#include <memory>

namespace cellgrid {
class CTableGridWindow;
}

namespace cellgridcontrol {

class CCellgridWnd : public QWidget {
public:
    // Holds the module while it lives: a host may keep the window after releasing the control.
    explicit CCellgridWnd(QWidget* parent);
    ~CCellgridWnd() override;

    CEditTableGrid& Grid() const { return *m_grid; }
    cellgrid::CTableGridWindow& GridWindow() const { return *m_gridWindow; }

private:
    void FitTabArea();

    cellgrid::CTableGridWindow* m_gridWindow;
    std::unique_ptr<CEditTableGrid> m_grid;
};

} // namespace cellgridcontrol
