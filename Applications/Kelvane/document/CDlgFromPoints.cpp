/*
 * Lets the user pick two names from a given list, in two editable combo boxes. A change of text or
 * index in either box runs updateOk, which enables OK from the result of names for both, and
 * accept copies the two texts into m_start and m_end. Ask wraps the whole run and returns the
 * pair, or nothing after Cancel.
 */
#include "Applications/Kelvane/document/CDlgFromPoints.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kelvane {

namespace {

QComboBox* newNameBox(const std::vector<std::string>& names, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Sorting a copy leaves the caller's list in its own order.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& name : sorted)
        box->addItem(QString::fromStdString(name));
    // Filling an empty combo box selects its first item, so the selection is cleared to make the
    // user choose.
    box->setCurrentIndex(-1);
    return box;
}

} // namespace

CDlgFromPoints::CDlgFromPoints(const std::vector<std::string>& names, QWidget* parent)
    : QDialog(parent), m_names(names), m_startBox(newNameBox(names, this)), m_endBox(newNameBox(names, this))
{
    setWindowTitle("From Points");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // accept is virtual, so naming QDialog::accept here still runs the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QComboBox* box : {m_startBox, m_endBox}) {
        connect(box, &QComboBox::editTextChanged, this, [this] { updateOk(); });
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { updateOk(); });
    }
    auto* layout = new QFormLayout(this);
    layout->addRow("Start Position:", m_startBox);
    layout->addRow("End Position:", m_endBox);
    layout->addRow(buttons);
    // m_ok must be set before this call. Both boxes start without a selection, so OK starts
    // disabled.
    updateOk();
}

bool CDlgFromPoints::names(const QComboBox& box) const
{
    QString text = box.currentText();
    if (text.isEmpty() && box.currentIndex() >= 0)
        text = box.itemText(box.currentIndex());
    return !text.isEmpty() && std::find(m_names.begin(), m_names.end(), text.toStdString()) != m_names.end();
}

void CDlgFromPoints::updateOk()
{
    m_ok->setEnabled(names(*m_startBox) && names(*m_endBox));
}

void CDlgFromPoints::accept()
{
    // Covers calls that do not come from the OK button.
    if (!m_ok->isEnabled())
        return;
    m_start = m_startBox->currentText().toStdString();
    m_end = m_endBox->currentText().toStdString();
    QDialog::accept();
}

std::optional<std::pair<std::string, std::string>> CDlgFromPoints::Ask(const std::vector<std::string>& names,
                                                                       QWidget* parent)
{
    CDlgFromPoints dialog(names, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::make_pair(dialog.StartName(), dialog.EndName());
}

} // namespace kelvane
