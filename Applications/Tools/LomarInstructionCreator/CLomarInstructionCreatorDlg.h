#pragma once
// The main window of Lomar Instruction Creator: pick a topic and an instruction of it, edit the instruction's
// text, add, rename and delete topics and instructions. Ending with OK writes the catalogue; a catalogue
// that cannot be written is reported and the dialog stays open, so that no edit is lost.

#include "Shared/InstructionCatalogue/CLomarInstructions.h"

#include <QDialog>

#include <filesystem>
#include <optional>
#include <string>

class QComboBox;
class QListWidget;
class QTextEdit;

namespace lomarinstructioncreator {

using kvshared::CLomarInstructions;
using kvshared::CLomarInstructionsInstruction;
using kvshared::CLomarInstructionsMainTopic;

class CLomarInstructionCreatorDlg : public QDialog {
public:
    explicit CLomarInstructionCreatorDlg(QWidget* parent = nullptr);

    CLomarInstructions& GetInstructions() { return m_Instructions; }
    // Where OK writes the catalogue; the empty legacy file is written beside it.
    void SetCatalogueFile(const std::filesystem::path& file) { m_catalogueFile = file; }
    void OnInitDialog();

    void accept() override;
    // Exit, Esc and closing the window.
    void reject() override;

protected:
    // Enter is the dialog's OK command, as on the dialog the catalogue's users know.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnAddTopic();
    void OnRenameTopic();
    void OnDeleteTopic();
    void OnAddInstruction();
    void OnRenameInstruction();
    void OnDeleteInstruction();
    void OnSelchangeTopic();
    void OnSelchangeInstruction();
    void OnChangeText();

    void ClearLists();
    void FillTopics();
    void FillLists(std::string topicName, std::string instructionName);
    void SelectTopic(const std::string& name);
    void SelectInstruction(const std::string& name);
    void ShowText(const std::string& text);
    CLomarInstructionsMainTopic* SelectedTopic() const;
    CLomarInstructionsInstruction* SelectedInstruction(CLomarInstructionsMainTopic& topic) const;
    std::optional<std::string> AskName(const std::string& label, const std::string& name);
    void ShowError(const std::string& text);
    bool SaveCatalogue();

    int m_bModified = 0;
    bool m_filling = false;
    CLomarInstructions m_Instructions;
    std::filesystem::path m_catalogueFile;
    QComboBox* m_topics;
    QListWidget* m_instructionList;
    QTextEdit* m_text;
};

} // namespace lomarinstructioncreator
