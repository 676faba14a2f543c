/*
 * Hands the form over to a frameless scroll area, which owns it from then on.
 */
#include "Applications/Kelvane/shell/ScrollingBarForm.h"

#include <QScrollArea>

namespace kelvane {

QWidget* ScrollingBarForm(QWidget* form)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(form);
    return area;
}

} // namespace kelvane
