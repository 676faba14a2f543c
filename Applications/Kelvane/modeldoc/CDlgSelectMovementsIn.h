#pragma once
// The Select Movements dialog: modules and routines ticked in a sorted check list, or all of them at once.

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace kelvane {

class CDlgSelectMovementsIn : public QDialog {
public:
    explicit CDlgSelectMovementsIn(QWidget* parent = nullptr);

    // Moves the names into the list, ticks the preselected ones (emptying m_lstChecked) and sets the box.
    void OnInitDialog();
    int exec() override;
    // Appends every ticked entry to m_lstChecked and reads the box back.
    void accept() override;

    // Inputs: the entries, and the caption and prompt that replace the dialog's own when not empty.
    std::vector<std::string> m_lstNames;
    std::string m_strCaption;
    std::string m_strPrompt;
    // Input and result: the entries to tick, then the ticked ones after OK.
    std::vector<std::string> m_lstChecked;
    // Input and result: "All Movements".
    int m_bAllMovements = 0;

    QLabel* m_prompt;
    QListWidget* m_list;
    QCheckBox* m_all;

private:
    bool allChecked() const;
    void checkAll(bool checked);
    void itemChanged(QListWidgetItem* item);
};

} // namespace kelvane
