/*
 * Builds the dialog from an options group, an information group and a row with OK and Cancel. The
 * check box made by makeOptions during construction is the only state, so IsChecked and SetChecked
 * work as soon as the constructor is done. The dialog stores nothing itself: its caller sets the
 * box before exec and reads it once the dialog was accepted.
 */
#include "Applications/Tools/KelvaneTroubleShooter/CTroubleShooterDlg.h"

#include "Shared/Language/ModuleLanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace troubleshooter {

namespace {

// The English wording is what gets looked up, so rewording a text here also changes the lookup.
QString text(const char* english)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("KelvaneTroubleShooter", english));
}

} // namespace

CTroubleShooterDlg::CTroubleShooterDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("TroubleShooter");
    setWindowTitle("Kelvane Trouble Shooter");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeOptions());
    layout->addWidget(makeInformation());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Fixed labels replace those that Qt's platform theme or translation would supply.
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
    // accept and reject make exec return Accepted or Rejected, by which the caller decides whether
    // to apply the choice.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QWidget* CTroubleShooterDlg::makeOptions()
{
    auto* options = new QGroupBox(text("Graphic Options:"), this);
    // The ampersand makes Alt+D the shortcut. The group box becomes the parent and deletes the
    // check box with itself.
    m_disableAcceleration = new QCheckBox(text("&Disable Advanced Hardware Acceleration"), options);
    m_disableAcceleration->setObjectName("DisableAcceleration");
    (new QVBoxLayout(options))->addWidget(m_disableAcceleration);
    return options;
}

QWidget* CTroubleShooterDlg::makeInformation()
{
    auto* information = new QGroupBox(text("Information:"), this);
    auto* layout = new QHBoxLayout(information);
    auto* icon = new QLabel(information);
    // The style's own message box size keeps the icon in step with real message boxes.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
    // Stretch 0 leaves the icon at its natural width, while the text beside it has stretch 1 and
    // takes the rest.
    layout->addWidget(icon, 0, Qt::AlignTop);
    // Nobody is logged off here: the main program reads the setting when it starts.
    layout->addWidget(new QLabel(text("Pressing OK will store the settings.\nThey apply when Kelvane is started again."),
                                 information),
                      1);
    return information;
}

bool CTroubleShooterDlg::IsChecked() const
{
    // Still valid after exec has closed the window, because the widgets live as long as the dialog
    // object.
    return m_disableAcceleration->isChecked();
}

void CTroubleShooterDlg::SetChecked(bool checked)
{
    m_disableAcceleration->setChecked(checked);
}

} // namespace troubleshooter
