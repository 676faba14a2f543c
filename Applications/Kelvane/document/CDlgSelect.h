#pragma once
// The Select dialog: one entry of a sorted list.

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace kelvane {

class CDlgSelect : public QDialog {
public:
    explicit CDlgSelect(std::vector<std::string> items, QWidget* parent = nullptr);

    void accept() override;

    std::string m_strSelected;
    QListWidget* m_list;
};

} // namespace kelvane
