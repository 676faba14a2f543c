/*
 * Builds a checkable tree of the default toolbars and their buttons from the frame's present
 * state, and writes the check marks back to the frame on OK. The tree is filled once, in the
 * constructor, so it shows what was visible at that moment. Until accept() runs, the frame is only
 * read, so Cancel has nothing to undo. Each item carries its bar or command id as user data, and
 * accept() relies on those ids, not on the order of the items.
 */
#include "Applications/Kelvane/shell/CCustomizeToolBarsDlg.h"

#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/DefaultToolBars.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kelvane {

namespace {

constexpr int commandRole = Qt::UserRole;

Qt::CheckState checkOf(bool shown)
{
    return shown ? Qt::Checked : Qt::Unchecked;
}

} // namespace

CCustomizeToolBarsDlg::CCustomizeToolBarsDlg(CMainFrame& frame)
    : QDialog(&frame), m_frame(frame), m_tree(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Customize"));
    m_tree->setHeaderHidden(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addWidget(buttons);
    fillTree();
}

void CCustomizeToolBarsDlg::fillTree()
{
    for (const DefaultToolBar& bar : DefaultToolBars()) {
        // A bar the frame does not have gets no item, which is why accept() can use ToolBar(bar)
        // without a null test.
        const QToolBar* toolBar = m_frame.ToolBar(bar.id);
        if (toolBar == nullptr)
            continue;
        auto* barItem = new QTreeWidgetItem(m_tree, {toolBar->windowTitle()});
        barItem->setData(0, commandRole, bar.id);
        // isVisible() is true only while the frame itself is visible too, so the dialog has to be
        // created with the frame on screen.
        barItem->setCheckState(0, checkOf(toolBar->isVisible()));
        for (const ToolBarButton& button : bar.buttons) {
            const QAction* command = m_frame.actionOf(button.id);
            // Id 0 and ids without an action get no row, so accept() never passes them to
            // ShowButton.
            if (button.id == 0 || command == nullptr)
                continue;
            auto* buttonItem = new QTreeWidgetItem(barItem, {command->toolTip()});
            buttonItem->setData(0, commandRole, button.id);
            buttonItem->setCheckState(0, checkOf(m_frame.IsButtonShown(bar.id, button.id)));
        }
    }
    m_tree->expandAll();
}

void CCustomizeToolBarsDlg::accept()
{
    for (int index = 0; index < m_tree->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* barItem = m_tree->topLevelItem(index);
        const UINT bar = barItem->data(0, commandRole).toUInt();
        m_frame.ToolBar(bar)->setVisible(barItem->checkState(0) == Qt::Checked);
        for (int child = 0; child < barItem->childCount(); ++child) {
            const QTreeWidgetItem* buttonItem = barItem->child(child);
            // Sent for each listed button, changed or not.
            m_frame.ShowButton(bar, buttonItem->data(0, commandRole).toUInt(), buttonItem->checkState(0) == Qt::Checked);
        }
    }
    QDialog::accept();
}

} // namespace kelvane
