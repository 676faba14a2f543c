#include "Components/Transfer/TorvoFTP/ShellListView.h"

#include "Shared/Language/ModuleLanguage.h"

#include <QHeaderView>
#include <QStyle>

namespace torvoftp {

namespace {

QString text(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("TorvoFTP", source));
}

} // namespace

ShellListView::ShellListView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName("ShellListView");
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHeaderLabels({text("Name"), text("Size"), text("Type"), text("Modified")});
    const int widths[] = {130, 70, 100, 130};
    for (int column = 0; column < 4; ++column)
        setColumnWidth(column, widths[column]);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_handlers.columnClicked)
            m_handlers.columnClicked(column);
    });
    connect(this, &QTreeWidget::itemActivated, this, [this] { activateFirstSelected(); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (m_handlers.selectionChanged)
            m_handlers.selectionChanged();
    });
}

void ShellListView::showRows(const std::vector<ShellListRow>& rows)
{
    clear();
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const ShellListRow& row : rows) {
        auto* item = new QTreeWidgetItem(this);
        for (int column = 0; column < 4; ++column)
            item->setText(column, QString::fromStdString(row.column(column)));
        item->setIcon(0, row.isFolder() ? folderIcon : fileIcon);
    }
}

std::vector<int> ShellListView::selectedRows() const
{
    std::vector<int> rows;
    for (int index = 0; index < topLevelItemCount(); ++index)
        if (topLevelItem(index)->isSelected())
            rows.push_back(index);
    return rows;
}

void ShellListView::selectRows(const std::vector<int>& rows)
{
    clearSelection();
    for (const int row : rows)
        if (QTreeWidgetItem* item = topLevelItem(row))
            item->setSelected(true);
}

void ShellListView::activateFirstSelected()
{
    if (m_handlers.activated)
        m_handlers.activated();
}

} // namespace torvoftp
