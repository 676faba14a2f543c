#include "Components/Controls/Cellgrid/control/CCellgridWnd.h"

#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"
#include "Platform/Com/Module.h"

#include <QVBoxLayout>

namespace cellgridcontrol {

namespace {

// The identifier the original gave its grid child window.
constexpr const char* gridWindowName = "CellgridGrid1234";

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
}

CCellgridWnd::~CCellgridWnd()
{
    m_grid.reset();
    com::Module::instance().Unlock();
}

} // namespace cellgridcontrol
