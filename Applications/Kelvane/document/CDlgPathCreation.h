#pragma once
// The Path Creation Wizard tool window: while it is open, a click on the workpiece in the graphic view creates a
// movement there. It has nothing to ask; "Exit" closes it.

#include <QDialog>

namespace kelvane {

class CDlgPathCreation : public QDialog {
public:
    explicit CDlgPathCreation(QWidget* parent = nullptr);
};

} // namespace kelvane
