#include "Components/Controls/TorvoBrushEditor/CBrushEditorWnd.h"

#include "Platform/Com/Module.h"

#include <QPalette>

namespace torvobrush {

CBrushEditorWnd::CBrushEditorWnd(QWidget* parent) : QWidget(parent)
{
    com::Module::instance().Lock();
    setObjectName("BrushEditorWnd");
    setAutoFillBackground(true);
    QPalette lightGrey = palette();
    lightGrey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(lightGrey);
}

CBrushEditorWnd::~CBrushEditorWnd()
{
    com::Module::instance().Unlock();
}

bool CBrushEditorWnd::SetTableSet(CBrushTableSet* set)
{
    m_tables = set;
    return set != nullptr;
}

void CBrushEditorWnd::Enable(bool enable)
{
    setEnabled(enable);
}

} // namespace torvobrush
