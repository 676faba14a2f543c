/*
 * Lays out the general options page and keeps its log switches consistent with each other. A click
 * on a check box changes the members by their own rules, and updateBoxes then sets every box from
 * the members, which hold the true state. The two text fields work the other way round and reach
 * their members only in SaveControls.
 */
#include "Applications/Kelvane/shell/CDlgGeneral.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelvane {

CDlgGeneral::CDlgGeneral()
    : COptionsPage(196, "General")
    , m_brushHeadings(NewEdit(1115))
    , m_noOfDays(NewEdit(1051))
    , m_backup(NewCheckBox(1197, "Create backup file"))
    , m_logDifferences(NewCheckBox(1198, "Log Differences"))
    , m_requestReason(NewCheckBox(1199, "Request reason"))
    , m_extendedSetBrush(NewCheckBox(1253, "Enable extended SetBrush"))
{
    auto* headings = new QGroupBox("Brushdata Headings");
    (new QVBoxLayout(headings))->addWidget(m_brushHeadings);
    auto* log = new QGroupBox("Log");
    auto* logLayout = new QFormLayout(log);
    logLayout->addRow("Number of days before warning:", m_noOfDays);
    logLayout->addRow(m_backup);
    logLayout->addRow(m_logDifferences);
    logLayout->addRow(m_requestReason);
    auto* extended = new QGroupBox("Extended SetBrush functionallity");
    (new QVBoxLayout(extended))->addWidget(m_extendedSetBrush);
    // An explicit hide outlasts the showing of the page, so the user cannot reach this box and its
    // member keeps the value it was given.
    extended->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headings);
    layout->addWidget(log);
    layout->addWidget(extended);
    layout->addStretch();
    connect(m_backup, &QCheckBox::clicked, this, [this] { onBackup(); });
    connect(m_logDifferences, &QCheckBox::clicked, this, [this] { onLogDifferences(); });
    connect(m_requestReason, &QCheckBox::clicked, this, [this] {
        m_nRequestReason = m_nRequestReason ? 0 : 1;
        updateBoxes();
    });
    connect(m_extendedSetBrush, &QCheckBox::clicked, this, [this] {
        m_nExtendedSetBrush = m_nExtendedSetBrush ? 0 : 1;
        updateBoxes();
    });
}

void CDlgGeneral::onBackup()
{
    // Any mode other than backupMode counts as off: a mode of 1 shows an empty box, and a click
    // turns it into 2. Switching the backup off also takes the differences with it.
    if (m_nBackupMode == backupMode) {
        m_nBackupMode = 0;
        m_nLogDifferences = 0;
    } else {
        m_nBackupMode = backupMode;
    }
    updateBoxes();
}

void CDlgGeneral::onLogDifferences()
{
    m_nLogDifferences = m_nLogDifferences ? 0 : 1;
    // Switching the differences on brings the backup along; switching them off leaves the backup
    // mode as it is.
    if (m_nLogDifferences)
        m_nBackupMode = backupMode;
    updateBoxes();
}

void CDlgGeneral::updateBoxes()
{
    m_backup->setChecked(m_nBackupMode == backupMode);
    m_logDifferences->setChecked(m_nLogDifferences != 0);
    m_logDifferences->setEnabled(m_nBackupMode > 0);
    m_requestReason->setChecked(m_nRequestReason != 0);
    m_extendedSetBrush->setChecked(m_nExtendedSetBrush != 0);
}

void CDlgGeneral::LoadControls()
{
    m_brushHeadings->setText(QString::fromStdString(m_strBrushHeadings));
    m_noOfDays->setText(QString::number(m_nNoOfDays));
    updateBoxes();
}

bool CDlgGeneral::SaveControls()
{
    // The headings are stored first, so they are already taken over when an unreadable number of
    // days makes the save return false.
    m_strBrushHeadings = m_brushHeadings->text().toStdString();
    return ReadInt(*m_noOfDays, m_nNoOfDays);
}

} // namespace kelvane
