#pragma once
// The dialog of the work-object and tool exchanges: an old and a new name out of one list of names.

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;

namespace kelvane {

class CDlgChangeData : public QDialog {
public:
    explicit CDlgChangeData(QWidget* parent = nullptr);

    // Puts the caption, labels and names in and selects the first name of each list; exec() starts with it.
    void OnInitDialog();
    int exec() override;
    void accept() override;

    // Inputs.
    std::vector<std::string> m_lstNames;
    std::string m_strCaption;
    std::string m_strNewLabel;
    std::string m_strOldLabel;
    // Results.
    std::string m_strNew;
    std::string m_strOld;

    QListWidget* m_old;
    QListWidget* m_new;
    QLabel* m_oldLabel;
    QLabel* m_newLabel;
};

} // namespace kelvane
