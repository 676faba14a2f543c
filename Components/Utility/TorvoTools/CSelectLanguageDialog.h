#pragma once
// Lets the user choose one of the languages a caller supports; the list shows those named in the
// supported text (in any case, anywhere in it), or English alone when it names none.

#include <QDialog>

#include <string>

class QListWidget;

namespace torvotools {

class CSelectLanguageDialog : public QDialog {
public:
    CSelectLanguageDialog(const std::string& supportedLanguages, const std::string& preselected);

    // The chosen name once the dialog closed with OK.
    const std::string& selectedLanguage() const { return m_selected; }

    void accept() override;

private:
    void fillList(const std::string& supportedLanguages);
    void selectItem(const std::string& name);

    QListWidget* m_list;
    std::string m_selected;
};

} // namespace torvotools
