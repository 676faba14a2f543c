#pragma once
// "From Points": a start and an end position, each one of the program's robtargets chosen by name.

#include <QDialog>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QPushButton;

namespace kelvane {

class CDlgFromPoints : public QDialog {
public:
    CDlgFromPoints(const std::vector<std::string>& names, QWidget* parent = nullptr);

    void accept() override;
    const std::string& StartName() const { return m_start; }
    const std::string& EndName() const { return m_end; }
    QComboBox* StartBox() const { return m_startBox; }
    QComboBox* EndBox() const { return m_endBox; }
    QPushButton* OkButton() const { return m_ok; }

    // The chosen start and end names; none when the user cancelled.
    static std::optional<std::pair<std::string, std::string>> Ask(const std::vector<std::string>& names,
                                                                  QWidget* parent);

private:
    // OK only while both texts name a point of the list exactly.
    void updateOk();
    bool names(const QComboBox& box) const;

    std::vector<std::string> m_names;
    QComboBox* m_startBox;
    QComboBox* m_endBox;
    QPushButton* m_ok;
    std::string m_start;
    std::string m_end;
};

} // namespace kelvane
