/*
 * Lays out four folder edits, each with a browse button, and copies their text to and from the
 * string members. LoadControls must run after the members are set, and SaveControls brings the
 * edits back into them. Browsing changes only the edit, so a chosen folder reaches its member no
 * earlier than SaveControls.
 */
#include "Applications/Kelvane/shell/CDlgDirectories.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace kelvane {

CDlgDirectories::CDlgDirectories()
    : COptionsPage(159, "Directories")
    , m_programs(NewEdit(1156))
    , m_workpieces(NewEdit(1058))
    , m_tools(NewEdit(1060))
    , m_logfiles(NewEdit(1200))
{
    auto* layout = new QFormLayout(this);
    layout->addRow("Programs:", folderRow(m_programs));
    layout->addRow("Workpieces:", folderRow(m_workpieces));
    layout->addRow("Tools:", folderRow(m_tools));
    // Kept as a whole row so that LoadControls can disable the log edit and its browse button
    // together.
    m_logfileRow = folderRow(m_logfiles);
    layout->addRow("Logfiles:", m_logfileRow);
}

// A folder edit with its browse button, which starts in the folder the edit names.
QWidget* CDlgDirectories::folderRow(QLineEdit* edit)
{
    // Has no parent yet; adding the row to the form layout makes the page its owner.
    auto* row = new QWidget;
    auto* browse = new QToolButton;
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, [this, edit] {
        const QString chosen = QFileDialog::getExistingDirectory(this, QString(), edit->text());
        // A cancelled choice comes back empty and must not wipe the present folder.
        if (!chosen.isEmpty())
            edit->setText(chosen);
    });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    layout->addWidget(browse);
    return row;
}

void CDlgDirectories::LoadControls()
{
    m_programs->setText(QString::fromStdString(m_strProgramDirectory));
    m_workpieces->setText(QString::fromStdString(m_strWorkpieceDirectory));
    m_tools->setText(QString::fromStdString(m_strToolDirectory));
    m_logfiles->setText(QString::fromStdString(m_strLogfileDirectory));
    m_logfileRow->setEnabled(m_bLogfileDirectoryEditable != 0);
}

bool CDlgDirectories::SaveControls()
{
    m_strProgramDirectory = m_programs->text().toStdString();
    m_strWorkpieceDirectory = m_workpieces->text().toStdString();
    m_strToolDirectory = m_tools->text().toStdString();
    m_strLogfileDirectory = m_logfiles->text().toStdString();
    // The page never refuses: the folders are taken as typed, without a test that they exist.
    return true;
}

} // namespace kelvane
