#pragma once
// The about box: the program's product name, version, extra text, company and copyright, and behind
// "&More >>" the list of further files with their versions. Starts collapsed each time it is shown.

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace torvotools {

class CAboutDialog : public QDialog {
public:
    struct Texts {
        std::string productName;
        std::string version;
        std::string info;
        std::string company;
        std::string copyright;
        std::string additionalInformation;
    };

    explicit CAboutDialog(const Texts& texts);

    bool expanded() const { return m_expanded; }
    void OnMore();
    void OnLess();

private:
    QLineEdit* addLine(const std::string& text, const char* name);
    void Layout();

    QPushButton* m_ok;
    QPushButton* m_more;
    QPushButton* m_less;
    QLabel* m_additionalLabel;
    QPlainTextEdit* m_additional;
    bool m_expanded = false;
};

} // namespace torvotools
