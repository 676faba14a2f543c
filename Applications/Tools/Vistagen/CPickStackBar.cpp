/*
 * Shows the document's held corner labels as a list and passes the deletion of a selected row back
 * to the document. The list is only a copy: the document calls the hook set in the constructor
 * when its pick stack changes, and Refresh then reads the labels again. The document must outlive
 * the bar, as the destructor still writes to it.
 */
#include "Applications/Tools/Vistagen/CPickStackBar.h"

#include "Applications/Tools/Vistagen/CVistagenDoc.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vistagen {

namespace {

class PickStackPanel : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {200, 200}; }
};

} // namespace

CPickStackBar::CPickStackBar(CVistagenDoc& document, QWidget* parent)
    : QDockWidget("Pick Stack", parent), m_document(document)
{
    setObjectName("PickStack");
    auto* panel = new PickStackPanel(this);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Button);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    m_delete = new QPushButton("Delete", panel);
    m_delete->setFixedHeight(25);
    layout->addWidget(m_delete);
    m_list = new QListWidget(panel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_list);
    setWidget(panel);
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    m_document.onPickStackChanged = [this] { Refresh(); };
    Refresh();
}

CPickStackBar::~CPickStackBar()
{
    // The hook captures this bar, so a later pick would otherwise call into a destroyed object.
    m_document.onPickStackChanged = nullptr;
}

void CPickStackBar::Refresh()
{
    m_list->clear();
    for (const std::string& label : m_document.PickStackLabels())
        m_list->addItem(QString::fromStdString(label));
}

void CPickStackBar::OnDelete()
{
    // A row can be current without being selected, so both are tested. RemovePickedPoint calls
    // Refresh through the hook, so the item is gone when it returns.
    const int selected = m_list->currentRow();
    if (selected >= 0 && m_list->currentItem() != nullptr && m_list->currentItem()->isSelected())
        m_document.RemovePickedPoint(selected);
}

} // namespace vistagen
