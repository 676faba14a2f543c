#include "Components/Controls/Cellgrid/control/CCellgridWnd.h"

#include "Components/Controls/Cellgrid/windows/CSheetTabBar.h"
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"
#include "Platform/Com/Module.h"

#include <QVBoxLayout>

namespace cellgridcontrol {

namespace {

// The identifier the original gave its grid child window.
constexpr const char* gridWindowName = "CellgridGrid1234";
// Room for the slanted edge of the last tab.
constexpr int tabSlant = 12;

} // namespace

CCellgridWnd::CCellgridWnd(QWidget* parent)
    : QWidget(parent), m_gridWindow(new cellgrid::CTableGridWindow(this)),
      m_grid(std::make_unique<CEditTableGrid>(m_gridWindow))
{
    com::Module::instance().Lock();
    setObjectName("Cellgrid");
    m_gridWindow->setObjectName(gridWindowName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_gridWindow);
    m_gridWindow->CreateGrid(*m_grid);
    FitTabArea();
}

// The original's 150 pixels held both tab labels in its 8-point font; Qt's tab font needs more.
void CCellgridWnd::FitTabArea()
{
    const cellgrid::CSheetTabBar& tabs = m_gridWindow->TabBar();
    const int needed = tabs.TabLeft(tabs.TabCount()) + tabs.ScrollOffset() + tabSlant;
    if (needed <= m_grid->Sheet().tabAreaWidth)
        return;
    m_grid->SetTabAreaWidth(needed);
    m_gridWindow->AdjustLayout();
}

CCellgridWnd::~CCellgridWnd()
{
    m_grid.reset();
    com::Module::instance().Unlock();
}

} // namespace cellgridcontrol
