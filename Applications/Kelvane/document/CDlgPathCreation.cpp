/*
 * Builds a small modeless window with one button, which stays open beside the main window until it
 * is closed.
 */
#include "Applications/Kelvane/document/CDlgPathCreation.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kelvane {

CDlgPathCreation::CDlgPathCreation(QWidget* parent) : QDialog(parent)
{
    setObjectName("284");
    setWindowTitle("Path Creation Wizard");
    setModal(false);
    // Closing deletes the object, so it must be created with new and no pointer to it used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* exit = new QPushButton("Exit");
    exit->setObjectName("1");
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(exit);
}

} // namespace kelvane
