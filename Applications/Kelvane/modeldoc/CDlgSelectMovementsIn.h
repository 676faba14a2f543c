#pragma once
// The Select Movements dialog: modules and routines ticked in a check list in natural order (PaintDoor2 before
// PaintDoor10), or all of them at once. A module's tick and its routines' ticks agree: ticking a module ticks
// its routines, unticking one of them unticks the module, so that what the list shows is what the caller gets.

#include <QDialog>

#include <string>
#include <unordered_map>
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

    // Inputs: the entries, each module's routines right after the module as the caller lists them, and the
    // caption and prompt that replace the dialog's own when not empty.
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
    // The routines listed under a module, by row, and how many of them are ticked.
    struct ModuleRoutines {
        std::vector<int> rows;
        int ticked = 0;
    };

    // The rows of the names in natural order, and each routine's module row (-1 for a module or a routine
    // listed under none).
    void placeEntries(const std::vector<std::string>& names);
    void tickPreselected(const std::vector<std::string>& names);
    // Makes every module's tick agree with its routines' after the preselection: a ticked module ticks them
    // all, a module whose routines are all ticked is ticked.
    void followModules();
    void fillList(const std::vector<std::string>& names);
    void checkAll(bool checked);
    void itemChanged(QListWidgetItem* item);
    void record(int row, bool ticked);
    void setTicked(int row, bool ticked);

    // By row: whether the entry is ticked and the row of its module.
    std::vector<char> m_ticked;
    std::vector<int> m_moduleRow;
    std::vector<int> m_rowOfName;
    std::unordered_map<int, ModuleRoutines> m_modules;
    int m_tickedCount = 0;
    // Set while a tick passes from a module to its routines or back, so that it passes once.
    bool m_following = false;
};

} // namespace kelvane
