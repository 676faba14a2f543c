#pragma once
// The Select dialog of the path commands: one name out of a sorted list, or a new routine name typed in.

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace kelvane {

class CDlgSelectItem : public QDialog {
public:
    explicit CDlgSelectItem(QWidget* parent = nullptr);

    // Fills the list from the inputs; without the keep-open flag and with fewer than two names the dialog is
    // then already accepted, so that exec() returns at once without showing it.
    void OnInitDialog();
    int exec() override;
    void accept() override;

    // Inputs.
    std::vector<std::string> m_lstNames;
    bool m_bKeepOpen = false;
    // The name "New Routine" proposes; the caller puts the document's first free routine name here.
    std::string m_strNewRoutine = "mvPath1";
    // Input and result: the entry that begins with it is selected when the dialog opens.
    std::string m_strSelected;

    QListWidget* m_list;
    QPushButton* m_newRoutine;

private:
    void copySelection();
    void addNewRoutine();
};

} // namespace kelvane
