#pragma once
// A docking bar's form inside a scroll area: bars stacked in one dock may then be made smaller than their forms,
// and never make the main window taller than the screen.

class QWidget;

namespace kelvane {

QWidget* ScrollingBarForm(QWidget* form);

} // namespace kelvane
