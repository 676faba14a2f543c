/*
 * Builds the page's widget anew on each call, seeding the check box from the stored flag and
 * writing every toggle back, so a page built later starts with the last choice.
 */
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorPropPage.h"

#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace torvobrush {

std::span<const com::InterfaceEntry> CTorvoBrushEditorPropPage::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<CTorvoBrushEditorPropPage, IControlWidget>()};
    return map;
}

QWidget* CTorvoBrushEditorPropPage::widget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName("General");
    page->setWindowTitle(QString::fromStdU16String(CTorvoBrushEditorApp::Text("General")));
    auto* lightColors = new QCheckBox(QString::fromStdU16String(CTorvoBrushEditorApp::Text("&Light Colors")), page);
    lightColors->setObjectName("LightColors");
    // Set before the connection below, so seeding the box does not run the handler.
    lightColors->setChecked(m_bLightColors != 0);
    // The lambda copies this counted pointer, so the flag it writes to outlives the caller's own
    // reference.
    com::ComPtr<CTorvoBrushEditorPropPage> self(this);
    QObject::connect(lightColors, &QCheckBox::toggled,
                     [self](bool checked) { self->m_bLightColors = checked ? 1 : 0; });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lightColors);
    layout->addStretch();
    return page;
}

} // namespace torvobrush
