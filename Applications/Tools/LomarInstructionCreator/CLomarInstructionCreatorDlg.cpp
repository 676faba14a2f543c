/*
 * Edits an instruction catalogue in memory and writes it to disk on OK. The widgets are only a
 * view: commands change m_Instructions and then call FillLists, which rebuilds both lists and the
 * text from it. Selections are turned back into catalogue objects by name, because the lists are
 * sorted and their rows do not match catalogue positions. Typing goes straight into the selected
 * instruction, while m_filling keeps the program's own text changes from being taken for typing.
 * m_bModified decides whether closing asks to save.
 */
#include "Applications/Tools/LomarInstructionCreator/CLomarInstructionCreatorDlg.h"

#include "Platform/Files/SafeSave.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/PromptService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

namespace lomarinstructioncreator {

namespace {

const char* const legacyFileName = "LomarInstructions.dat";

// Puts the button in the third column and returns it for connecting. Auto-default is off because a
// focused auto-default button would take Enter as a click, and Enter has to reach keyPressEvent as
// OK.
QPushButton* addButton(QGridLayout* layout, int row, const char* text, const char* name)
{
    auto* button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(name);
    button->setAutoDefault(false);
    layout->addWidget(button, row, 2);
    return button;
}

// Fills %1 with the name, so "Sure to delete topic [%1]?" and "Motion" give "Sure to delete topic
// [Motion]?". Both go through QString as UTF-8, which keeps umlauts intact.
std::string printed(const char* format, const std::string& name)
{
    return QString::fromUtf8(format).arg(QString::fromStdString(name)).toStdString();
}

} // namespace

// The widgets are created without a parent; adding them to this dialog's layout makes the dialog
// own and delete them.
CLomarInstructionCreatorDlg::CLomarInstructionCreatorDlg(QWidget* parent)
    : QDialog(parent), m_topics(new QComboBox), m_instructionList(new QListWidget), m_text(new QTextEdit)
{
    setWindowTitle("Lomar Instruction Creator");
    m_topics->setObjectName("Topics");
    m_instructionList->setObjectName("Instructions");
    m_instructionList->setSortingEnabled(true);
    m_text->setObjectName("Text");
    // Pasted formatting is dropped, since only plain text is stored in the catalogue.
    m_text->setAcceptRichText(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Main Topic:"), 0, 0, Qt::AlignTop);
    layout->addWidget(m_topics, 0, 1);
    layout->addWidget(new QLabel("Instruction Name:"), 3, 0, Qt::AlignTop);
    layout->addWidget(m_instructionList, 3, 1, 3, 1);
    layout->addWidget(new QLabel("Instruction Text:"), 6, 0, Qt::AlignTop);
    layout->addWidget(m_text, 6, 1, 3, 1);
    connect(addButton(layout, 0, "&Add Topic", "AddTopic"), &QPushButton::clicked, this, [this] { OnAddTopic(); });
    connect(addButton(layout, 1, "&Rename Topic", "RenameTopic"), &QPushButton::clicked, this, [this] { OnRenameTopic(); });
    connect(addButton(layout, 2, "&Delete Topic", "DeleteTopic"), &QPushButton::clicked, this, [this] { OnDeleteTopic(); });
    connect(addButton(layout, 3, "Add &Instruction", "AddInstruction"), &QPushButton::clicked, this,
            [this] { OnAddInstruction(); });
    connect(addButton(layout, 4, "Re&name Instruction", "RenameInstruction"), &QPushButton::clicked, this,
            [this] { OnRenameInstruction(); });
    connect(addButton(layout, 5, "Delete I&nstruction", "DeleteInstruction"), &QPushButton::clicked, this,
            [this] { OnDeleteInstruction(); });
    connect(addButton(layout, 8, "&Exit", "Exit"), &QPushButton::clicked, this, [this] { reject(); });
    layout->setRowStretch(7, 1);
    // activated is raised by the user's choice and not by setCurrentIndex, so FillLists can select
    // a topic without starting itself again. itemClicked below has the same property.
    connect(m_topics, qOverload<int>(&QComboBox::activated), this, [this] { OnSelchangeTopic(); });
    connect(m_instructionList, &QListWidget::itemClicked, this, [this] { OnSelchangeInstruction(); });
    // Unlike those two, textChanged is also raised by setPlainText, which is why OnChangeText has
    // to check m_filling.
    connect(m_text, &QTextEdit::textChanged, this, [this] { OnChangeText(); });
    resize(640, 500);
}

// Call after the catalogue is loaded. The empty names ask FillLists for the first topic and its
// first instruction.
void CLomarInstructionCreatorDlg::OnInitDialog()
{
    FillLists({}, {});
}

// After a failed save the base accept() is not called, so the dialog stays open with its edits.
void CLomarInstructionCreatorDlg::accept()
{
    if (SaveCatalogue())
        QDialog::accept();
}

// Only keys the focused widget leaves unhandled arrive here. The text box uses Enter itself for a
// new line, so typing there does not close the dialog.
void CLomarInstructionCreatorDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
    else
        QDialog::keyPressEvent(event);
}

void CLomarInstructionCreatorDlg::reject()
{
    if (m_bModified != 1) {
        QDialog::reject();
        return;
    }
    // Yes goes through accept(), so a failed save keeps the dialog open. No closes without
    // writing, and Cancel matches neither branch, so editing goes on.
    const int answer = platform::PromptService::current().messageBox("Instruction document mofidied.\n\n\tSave ?",
                                                                     "Quit", MB_ICONQUESTION | MB_YESNOCANCEL);
    if (answer == IDYES)
        accept();
    else if (answer == IDNO)
        QDialog::reject();
}

// The result depends on the catalogue file alone, not on the legacy file written first.
bool CLomarInstructionCreatorDlg::SaveCatalogue()
{
    // The legacy file is never read; it is left empty beside the catalogue as the program always did.
    platform::SafeSave::write(m_catalogueFile.parent_path() / legacyFileName, {});
    if (m_Instructions.Save(m_catalogueFile))
        return true;
    ShowError("The instruction catalogue could not be saved to\n\n'" + m_catalogueFile.string()
              + "'\n\nThe dialog stays open so that no edit is lost.");
    return false;
}

void CLomarInstructionCreatorDlg::ShowError(const std::string& text)
{
    platform::PromptService::current().messageBox(text, "Error", MB_ICONWARNING | MB_OK);
}

// The callers take a result without a value as the user giving up, and end their command without a
// change.
std::optional<std::string> CLomarInstructionCreatorDlg::AskName(const std::string& label, const std::string& name)
{
    return platform::PromptService::current().inputDialog("Input", label, name);
}

void CLomarInstructionCreatorDlg::ClearLists()
{
    m_topics->clear();
    m_instructionList->clear();
    ShowText({});
}

void CLomarInstructionCreatorDlg::FillTopics()
{
    auto& topics = m_Instructions.GetTopics();
    for (long index = 0; index < topics.GetCount(); ++index)
        m_topics->addItem(QString::fromStdString(topics.GetAt(index)->GetName()));
    // Sorting happens after all names are added, so a row number is not a catalogue index:
    // Painting, Motion in the file shows as Motion, Painting.
    m_topics->model()->sort(0);
}

// Rebuilds everything shown and selects the named topic and instruction. An empty name means the
// first row as displayed: with topics Painting, Motion and two empty names, Motion is selected,
// and from its MoveL, MoveJ the list's first row, MoveJ. The names are taken by value because
// these defaults are written into them.
void CLomarInstructionCreatorDlg::FillLists(std::string topicName, std::string instructionName)
{
    m_filling = true;
    ClearLists();
    FillTopics();
    CLomarInstructionsMainTopic* topic = nullptr;
    if (m_Instructions.GetTopics().GetCount() > 0) {
        if (topicName.empty())
            topicName = m_topics->itemText(0).toStdString();
        // The name is still empty here only when the first row is an unnamed topic; the
        // catalogue's first topic is used then.
        topic = topicName.empty() ? m_Instructions.GetTopics().GetAt(0L) : m_Instructions.FindTopic(topicName);
    }
    // Without a topic the lists and the text stay cleared.
    if (topic) {
        SelectTopic(topic->GetName());
        auto& instructions = topic->GetInstructions();
        for (long index = 0; index < instructions.GetCount(); ++index)
            m_instructionList->addItem(QString::fromStdString(instructions.GetAt(index)->GetName()));
        if (instructionName.empty() && m_instructionList->count() > 0)
            instructionName = m_instructionList->item(0)->text().toStdString();
        // An empty name now means no instructions or an unnamed first row, so the result is tested
        // before use.
        CLomarInstructionsInstruction* instruction =
            instructionName.empty() ? instructions.GetAt(0L) : topic->FindInstruction(instructionName);
        if (instruction) {
            SelectInstruction(instruction->GetName());
            ShowText(instruction->GetText());
        }
    }
    m_filling = false;
}

void CLomarInstructionCreatorDlg::SelectTopic(const std::string& name)
{
    const int index = m_topics->findText(QString::fromStdString(name), Qt::MatchStartsWith);
    // findText gives -1 when nothing matches, which clears the selection and makes SelectedTopic
    // return null.
    m_topics->setCurrentIndex(index);
}

void CLomarInstructionCreatorDlg::SelectInstruction(const std::string& name)
{
    const auto found = m_instructionList->findItems(QString::fromStdString(name), Qt::MatchStartsWith);
    m_instructionList->setCurrentItem(found.isEmpty() ? nullptr : found.front());
}

void CLomarInstructionCreatorDlg::ShowText(const std::string& text)
{
    // The old state is put back instead of false, because FillLists calls this in the middle of
    // its own work and must stay marked as filling until its end.
    const bool filling = m_filling;
    m_filling = true;
    m_text->setPlainText(QString::fromStdString(text));
    m_filling = filling;
}

CLomarInstructionsMainTopic* CLomarInstructionCreatorDlg::SelectedTopic() const
{
    if (m_topics->currentIndex() < 0)
        return nullptr;
    return m_Instructions.FindTopic(m_topics->currentText().toStdString());
}

// Looks only inside the given topic, so two topics may use the same instruction name.
CLomarInstructionsInstruction* CLomarInstructionCreatorDlg::SelectedInstruction(CLomarInstructionsMainTopic& topic) const
{
    const auto* item = m_instructionList->currentItem();
    return item ? topic.FindInstruction(item->text().toStdString()) : nullptr;
}

void CLomarInstructionCreatorDlg::OnAddTopic()
{
    std::string name;
    // Asks until the name is unused, offering the refused name again for correction. Cancel or an
    // empty name ends the command.
    for (;;) {
        const auto typed = AskName("New Topic Name:", name);
        if (!typed || typed->empty())
            return;
        name = *typed;
        if (!m_Instructions.FindTopic(name))
            break;
        ShowError("Topic name already exists.");
    }
    // The new topic is handed over to the list; the dialog keeps no pointer to it.
    m_Instructions.GetTopics().AddTail(new CLomarInstructionsMainTopic(name));
    FillLists(name, {});
}

void CLomarInstructionCreatorDlg::OnRenameTopic()
{
    auto* topic = SelectedTopic();
    if (!topic)
        return;
    const std::string old = topic->GetName();
    std::string name = old;
    for (;;) {
        const auto typed = AskName("New Name of Topic:", name);
        // Confirming the old name unchanged counts as no rename. It must be tested before the
        // lookup, which would find the topic itself and report a duplicate.
        if (!typed || *typed == old)
            return;
        name = *typed;
        // An empty name is refused with the same message as a duplicate and asked again.
        if (!name.empty() && !m_Instructions.FindTopic(name))
            break;
        ShowError("Topic Name already exists.");
    }
    topic->SetName(name);
    FillLists(name, {});
    m_bModified = 1;
}

void CLomarInstructionCreatorDlg::OnDeleteTopic()
{
    auto* topic = SelectedTopic();
    if (!topic)
        return;
    // Copied, because the name is still needed while the topic is being removed.
    const std::string name = topic->GetName();
    if (platform::PromptService::current().messageBox(printed("Sure to delete topic [%1]?", name), "Warning",
                                                      MB_ICONWARNING | MB_YESNOCANCEL)
        != IDYES)
        return;
    m_Instructions.RemoveTopic(name);
    // Chooses the first topic in catalogue order, which need not be the first row. After the last
    // topic is deleted both names are empty and FillLists shows nothing.
    auto* first = m_Instructions.GetTopics().GetAt(0L);
    auto* instruction = first ? first->GetInstructions().GetAt(0L) : nullptr;
    FillLists(first ? first->GetName() : std::string(), instruction ? instruction->GetName() : std::string());
}

void CLomarInstructionCreatorDlg::OnAddInstruction()
{
    auto* topic = SelectedTopic();
    if (!topic)
        return;
    std::string name;
    for (;;) {
        const auto typed = AskName("New Instruction Name:", name);
        if (!typed || typed->empty())
            return;
        name = *typed;
        if (!topic->FindInstruction(name))
            break;
        ShowError("Instruction name already exists.");
    }
    topic->GetInstructions().AddTail(new CLomarInstructionsInstruction(name, {}));
    m_bModified = 1;
    // Passing the new name selects the instruction just added, so its text can be typed at once.
    FillLists(topic->GetName(), name);
}

void CLomarInstructionCreatorDlg::OnRenameInstruction()
{
    auto* topic = SelectedTopic();
    // Both a topic and an instruction must be selected; otherwise the command does nothing.
    auto* instruction = topic ? SelectedInstruction(*topic) : nullptr;
    if (!instruction)
        return;
    const std::string old = instruction->GetName();
    std::string name = old;
    for (;;) {
        const auto typed = AskName("New Instruction Name:", name);
        if (!typed || *typed == old)
            return;
        name = *typed;
        // Names need to be unique within this topic only.
        if (!name.empty() && !topic->FindInstruction(name))
            break;
        ShowError("Instruction Name already exists.");
    }
    instruction->SetName(name);
    FillLists(topic->GetName(), name);
    m_bModified = 1;
}

void CLomarInstructionCreatorDlg::OnDeleteInstruction()
{
    auto* topic = SelectedTopic();
    auto* instruction = topic ? SelectedInstruction(*topic) : nullptr;
    if (!instruction)
        return;
    const std::string name = instruction->GetName();
    if (platform::PromptService::current().messageBox(printed("Sure to delete instruction [%1]?", name), "Warning",
                                                      MB_ICONWARNING | MB_YESNOCANCEL)
        != IDYES)
        return;
    m_bModified = 1;
    topic->RemoveInstruction(name);
    // The empty name moves the selection to the first remaining instruction as displayed.
    FillLists(topic->GetName(), {});
}

void CLomarInstructionCreatorDlg::OnSelchangeTopic()
{
    if (auto* topic = SelectedTopic())
        FillLists(topic->GetName(), {});
}

void CLomarInstructionCreatorDlg::OnSelchangeInstruction()
{
    auto* topic = SelectedTopic();
    auto* instruction = topic ? SelectedInstruction(*topic) : nullptr;
    if (instruction)
        FillLists(topic->GetName(), instruction->GetName());
}

// Each edit is stored at once, so changing the selection has no pending text to save. With no
// instruction selected, typed text is not kept.
void CLomarInstructionCreatorDlg::OnChangeText()
{
    if (m_filling)
        return;
    auto* topic = SelectedTopic();
    auto* instruction = topic ? SelectedInstruction(*topic) : nullptr;
    if (!instruction)
        return;
    instruction->SetText(m_text->toPlainText().toStdString());
    m_bModified = 1;
}

} // namespace lomarinstructioncreator
