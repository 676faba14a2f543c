/*
 * Lays out the about box in its constructor, with icon, two lines of text and an OK button that
 * closes it; the dialog owns all the widgets.
 */
#include "Applications/Tools/Vistagen/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace vistagen {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("About Vistagen");
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    // Spans both text rows, leaving column 2 free for the button.
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(new QLabel("Vistagen", this), 0, 1);
    layout->addWidget(new QLabel("Version 1.0", this), 1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons, 0, 2);
}

} // namespace vistagen
