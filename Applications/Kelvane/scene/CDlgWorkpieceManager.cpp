/*
 * Lists the document's workpieces and passes adding, removing and placing on to the document, with
 * the name as the key. The document remains the source of truth: after an add or a removal,
 * refresh() reads the names again instead of patching the list. Each successful action ends by
 * marking the scene as changed, while a cancelled or failed one returns before that.
 */
#include "Applications/Kelvane/scene/CDlgWorkpieceManager.h"

#include "Applications/Kelvane/scene/CDlgWorkpieceTransform.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace kelvane {

CDlgWorkpieceManager::CDlgWorkpieceManager(CInventorLomarDocument* document, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)), m_document(document)
{
    setWindowTitle("Workpiece Manager");
    // The rows are sorted but m_names keeps the document's order, so a row number is no index into
    // m_names or the document.
    m_list->setSortingEnabled(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* add = new QPushButton("&Add...", this);
    auto* remove = new QPushButton("&Remove", this);
    auto* transform = new QPushButton("&Transform...", this);
    auto* close = new QPushButton("&Close", this);
    close->setDefault(true);
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(transform, &QPushButton::clicked, this, [this] { OnTransform(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0, 4, 1);
    layout->addWidget(add, 0, 1);
    layout->addWidget(remove, 1, 1);
    layout->addWidget(transform, 2, 1);
    layout->addWidget(close, 3, 1);
    refresh();
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

// Clearing the list also loses the current row, so callers choose a new one afterwards.
void CDlgWorkpieceManager::refresh()
{
    m_names.clear();
    if (m_document)
        for (int index = 0; index < m_document->GetWorkpieceCount(); ++index)
            m_names.push_back(m_document->GetWorkpieceName(index));
    m_list->clear();
    for (const std::string& name : m_names)
        m_list->addItem(QString::fromStdString(name));
}

std::string CDlgWorkpieceManager::selectedName() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // The current item can be deselected, so both are checked. An empty string means that nothing
    // is selected.
    return item && item->isSelected() ? item->text().toStdString() : std::string();
}

// Finds the row by its whole text because sorting may have put it anywhere. If names are equal,
// the first match is taken.
void CDlgWorkpieceManager::selectName(const std::string& name)
{
    const QList<QListWidgetItem*> found = m_list->findItems(QString::fromStdString(name), Qt::MatchExactly);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.front());
}

// Needs a document; the callers have already returned if there is none.
void CDlgWorkpieceManager::markModified()
{
    m_document->MarkSceneChanged();
}

void CDlgWorkpieceManager::OnAdd()
{
    if (!m_document || !m_document->OpenWorkpieceFile())
        return;
    refresh();
    // Selects the last name in the document's order, whichever row the sorting gave it.
    if (!m_names.empty())
        selectName(m_names.back());
    markModified();
}

void CDlgWorkpieceManager::OnRemove()
{
    const std::string name = selectedName();
    if (!m_document || name.empty())
        return;
    // Read before refresh() empties the list. If row 2 of three is removed, min(2, 1) selects row
    // 1, the new last one.
    const int row = m_list->currentRow();
    if (!m_document->RemoveWorkpiece(name))
        return;
    refresh();
    if (m_list->count() > 0)
        m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    markModified();
}

void CDlgWorkpieceManager::OnTransform()
{
    const std::string name = selectedName();
    if (!m_document || name.empty())
        return;
    // No transform for the name means there is nothing to edit, so the dialog is not opened.
    const std::unique_ptr<kvmath::CTransformationMatrix> transform = m_document->GetWorkpieceTransform(name);
    if (!transform)
        return;
    CDlgWorkpieceTransform dialog(this);
    dialog.SetPlacement(*transform, m_document->GetWorkpieceScale(name));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Transform and scale are stored separately, as the dialog's matrix does not contain the
    // scale.
    m_document->SetWorkpieceTransform(name, dialog.GetTransform());
    m_document->SetWorkpieceScale(name, dialog.m_dScale);
    markModified();
}

} // namespace kelvane
