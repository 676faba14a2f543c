/*
 * Connects one text field to the heading property of a grid control: SetObjects picks the control,
 * and widget builds a page that shows the current headings and writes them back when editing
 * finishes.
 */
#include "Components/Controls/Cellgrid/control/CCellgridPropPage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cellgridcontrol {

using namespace CELLGRIDLib;

std::span<const com::InterfaceEntry> CCellgridPropPage::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<CCellgridPropPage, IControlWidget>(),
                                                  com::interfaceEntry<CCellgridPropPage, ICellgridPropPage>()};
    return map;
}

HRESULT CCellgridPropPage::SetObjects(ULONG count, IUnknown* const* objects)
{
    // The earlier control is released first, so a call that finds none leaves the page without
    // one. The loop stops at the first object that answers to the interface and skips null
    // entries.
    m_control.reset();
    for (ULONG index = 0; objects && index < count && !m_control; ++index) {
        if (objects[index])
            objects[index]->QueryInterface(IID__DCellgrid, m_control.putVoid());
    }
    return m_control ? S_OK : E_NOINTERFACE;
}

QWidget* CCellgridPropPage::widget(QWidget* parent)
{
    if (!m_control)
        return nullptr;
    auto* page = new QWidget(parent);
    page->setObjectName("CellgridPropPage");
    page->setWindowTitle("General");
    auto* title = new QLabel("Cellgrid Control", page);
    auto* headings = new QLineEdit(page);
    headings->setObjectName("TableHeadings");
    BSTR current;
    if (SUCCEEDED(m_control->get_strHeadings(&current)))
        headings->setText(QString::fromStdU16String(current.text()));
    // The handler keeps its own reference, so a later SetObjects does not redirect a page already
    // made.
    com::ComPtr<_DCellgrid> control = m_control;
    QObject::connect(headings, &QLineEdit::editingFinished, page, [control, headings] {
        control->put_strHeadings(BSTR(headings->text().toStdU16String()));
    });
    auto* fields = new QFormLayout;
    fields->addRow("Table Headings:", headings);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addLayout(fields);
    layout->addStretch();
    return page;
}

} // namespace cellgridcontrol
