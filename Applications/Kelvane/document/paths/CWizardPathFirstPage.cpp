/*
 * Offers the candidate routines twice, as a list to pick the input from and as suggestions for the
 * path's name. On leaving the page, validatePage hands both choices to the owner's callback, whose
 * answer decides whether the wizard goes on.
 */
#include "Applications/Kelvane/document/paths/CWizardPathFirstPage.h"

#include "Shared/ProgramText/AsciiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace kelvane {

CWizardPathFirstPage::CWizardPathFirstPage(const QString& listLabel, const QString& commentLabel,
                                           const std::vector<std::string>& candidates, const std::string& presetName,
                                           NextCheck onNext)
    : m_routines(new QListWidget(this)), m_pathName(new QComboBox(this)), m_comment(new QCheckBox(commentLabel, this)),
      m_onNext(std::move(onNext))
{
    m_pathName->setEditable(true);
    // Without this, pressing Enter in the editable box would add the typed name to its entries.
    m_pathName->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& name : candidates) {
        m_routines->addItem(QString::fromStdString(name));
        m_pathName->addItem(QString::fromStdString(name));
    }
    // The preset goes in last, so its index is the count less one: after three candidates it is
    // entry 3. It is not added to the list, where it would be offered as an input.
    m_pathName->addItem(QString::fromStdString(presetName));
    m_pathName->setCurrentIndex(m_pathName->count() - 1);
    if (m_routines->count() > 0)
        m_routines->setCurrentRow(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(listLabel, this));
    layout->addWidget(m_routines);
    layout->addWidget(new QLabel("Name of path:", this));
    layout->addWidget(m_pathName);
    layout->addWidget(m_comment);
}

bool CWizardPathFirstPage::validatePage()
{
    // Clearing comes before the callback, which therefore sees an empty path name; the comparison
    // ignores case.
    if (kvtext::AsciiText::EqualNoCase(PathName(), InputRoutine()))
        m_pathName->setEditText(QString());
    return !m_onNext || m_onNext(InputRoutine(), PathName());
}

// Empty when no row is current, as with an empty candidate list.
std::string CWizardPathFirstPage::InputRoutine() const
{
    const QListWidgetItem* item = m_routines->currentItem();
    return item ? item->text().toStdString() : std::string();
}

std::string CWizardPathFirstPage::PathName() const
{
    return m_pathName->currentText().trimmed().toStdString();
}

bool CWizardPathFirstPage::CommentBody() const
{
    return m_comment->isChecked();
}

} // namespace kelvane
