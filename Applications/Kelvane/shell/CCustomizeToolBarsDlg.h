#pragma once
// "Customize": which of the default toolbars show, and which buttons each of them shows. The choice takes
// effect on OK and is stored with the bar layout when the frame closes.

#include <QDialog>

class QTreeWidget;

namespace kelvane {

class CMainFrame;

class CCustomizeToolBarsDlg : public QDialog {
public:
    explicit CCustomizeToolBarsDlg(CMainFrame& frame);

    // One top item per bar, one child per button, each checked while shown.
    QTreeWidget& BarTree() const { return *m_tree; }
    void accept() override;

private:
    void fillTree();

    CMainFrame& m_frame;
    QTreeWidget* m_tree;
};

} // namespace kelvane
