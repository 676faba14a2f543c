#pragma once
// The "New Program" dialog behind "Add" of the alias configuration: the user picks a program file inside the
// robot's folder, gives it an alias that the robot does not have yet and chooses its editor. A hint says what
// is still missing; OK is enabled only when nothing is.

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torvofactoryopen {

class ProgramAliasFile;

class CDlgNewProgram : public QDialog {
public:
    // aliases: the robot's alias file, against which a new alias is checked.
    CDlgNewProgram(std::string robotFolder, const ProgramAliasFile* aliases, QWidget* owner = nullptr);

    // The results of OK: the alias, the program relative to the robot folder in Windows form
    // ("Controller\Main.prg"), and the editor kind.
    const std::string& Alias() const { return m_strAlias; }
    const std::string& File() const { return m_strFile; }
    const std::string& Editor() const { return m_strEditor; }

    void accept() override;

private:
    void OnInitDialog();
    void CheckInput();
    void OnBrowse();
    void showHint(const char* hint);

    std::string m_strRobotFolder;
    const ProgramAliasFile* m_aliases;
    QLineEdit* m_program;
    QLineEdit* m_alias;
    QComboBox* m_editor;
    QLabel* m_spHint;
    QPushButton* m_ok;
    std::string m_strAlias;
    std::string m_strFile;
    std::string m_strEditor;
};

} // namespace torvofactoryopen
