/*
 * Shows a catalogue's topics and instructions by name and inserts the chosen instruction's text
 * into the active program. OnCreate only notes the catalogue's path; the first show runs
 * FillLists, which reads the file, and later fills work from m_Instructions in memory. The widgets
 * hold names alone, so the handlers look the selection up again through SelectedTopic and
 * SelectedInstruction. Filling the lists sets off OnInstructionChanged, which makes the order of
 * steps in FillLists and OnTopicChanged matter.
 */
#include "Applications/Kelvane/shell/CLomarInstructionGuideToolBox.h"

#include "Applications/Kelvane/modeldoc/IKelvaneTextDocument.h"
#include "Applications/Kelvane/modeldoc/IApplicationState.h"
#include "Applications/Kelvane/modeldoc/IFrameBars.h"
#include "Platform/Com/ComError.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CLomarParser.h"
#include "Shared/Textpane3/CTextpane3.h"
#include "Shared/Trace/TraceMessage.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvane {

namespace {

constexpr LONG traceWarning = 1;
constexpr const char* catalogueName = "LomarInstructions.xml";

QString utf8ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

bool caseInsensitiveLess(const QString& left, const QString& right)
{
    return left.compare(right, Qt::CaseInsensitive) < 0;
}

template <typename Item>
std::vector<QString> SortedNames(QorList::CList<Item>& list)
{
    std::vector<QString> names;
    for (auto position = list.GetHeadPosition(); position; position = list.GetNext(position))
        names.push_back(utf8ToQt(list.GetAt(position)->GetName()));
    // The stable sort leaves names that differ only in case in catalogue order.
    std::stable_sort(names.begin(), names.end(), caseInsensitiveLess);
    return names;
}

} // namespace

CLomarInstructionGuideToolBox::CLomarInstructionGuideToolBox(IFrameBars& bars, IApplicationState& application,
                                                             QWidget* parent, TraceSink trace)
    : QDockWidget(tr("Lomar Guide"), parent), m_bars(bars), m_application(application), m_trace(std::move(trace)),
      m_topicBox(new QComboBox), m_instructionList(new QListWidget)
{
    // The line is passed as an argument and not as the format, since a file path in it may contain
    // percent signs.
    if (!m_trace)
        m_trace = [](LONG type, const std::string& line) { kvshared::TraceMessage(type, "%s", line.c_str()); };
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    auto* topicLabel = new QLabel(tr("&Topic:"), client);
    topicLabel->setBuddy(m_topicBox);
    auto* separator = new QFrame(client);
    separator->setFrameShape(QFrame::HLine);
    auto* instructionLabel = new QLabel(tr("&Instruction:"), client);
    instructionLabel->setBuddy(m_instructionList);
    layout->addWidget(topicLabel);
    layout->addWidget(m_topicBox);
    layout->addWidget(separator);
    layout->addWidget(instructionLabel);
    layout->addWidget(m_instructionList, 1);
    setWidget(client);
    // activated comes only from a choice by the user, so FillLists can rebuild the box without
    // calling OnTopicChanged again. It also comes when the same topic is picked once more, which
    // refills the lists.
    connect(m_topicBox, qOverload<int>(&QComboBox::activated), this, [this] { OnTopicChanged(); });
    // Unlike activated, this signal also follows changes made by the program, such as
    // setCurrentItem in FillInstructions.
    connect(m_instructionList, &QListWidget::currentRowChanged, this, [this] { OnInstructionChanged(); });
    // A failure of the text control would otherwise leave through the event loop.
    connect(m_instructionList, &QListWidget::itemDoubleClicked, this, [this] {
        try {
            OnInstructionDoubleClick();
        } catch (const com::ComError& error) {
            platform::PromptService::current().messageBox(error.what(), "", MB_OK);
        }
    });
}

void CLomarInstructionGuideToolBox::OnCreate(const std::filesystem::path& programFolder)
{
    m_unreadCatalogue = programFolder / catalogueName;
    m_bNeedFill = true;
}

void CLomarInstructionGuideToolBox::ReadCatalogue(const std::filesystem::path& file)
{
    if (std::filesystem::is_regular_file(file)) {
        try {
            // A failed load is only traced, so FillLists carries on with whatever topics
            // m_Instructions holds.
            m_Instructions.Load(file);
        } catch (const std::exception&) {
            m_trace(traceWarning,
                    "int CLomarInstructionGuideToolBox::OnCreate(LPCREATESTRUCT): Failed to read LomarInstructions.dat at " +
                        file.string());
        }
    } else {
        m_trace(traceWarning,
                "int CLomarInstructionGuideToolBox::OnCreate(LPCREATESTRUCT): Failed to locate LomarInstructions.dat at " +
                    file.string());
    }
}

void CLomarInstructionGuideToolBox::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // Only the first show after OnCreate fills the lists; hiding the bar and showing it again
    // keeps the user's selection.
    if (m_bNeedFill) {
        FillLists({}, {});
        m_bNeedFill = false;
    }
}

void CLomarInstructionGuideToolBox::FillLists(const std::string& topicName, const std::string& instructionName)
{
    if (m_unreadCatalogue) {
        ReadCatalogue(*m_unreadCatalogue);
        // Forgetting the path keeps later fills, one for each topic change, from reading the file
        // again.
        m_unreadCatalogue.reset();
    }
    m_topicBox->clear();
    m_instructionList->clear();
    QorList::CList<CLomarInstructionsMainTopic>& topics = m_Instructions.GetTopics();
    for (const QString& name : SortedNames(topics))
        m_topicBox->addItem(name);
    if (topics.GetCount() == 0)
        return;
    // An empty topicName takes the first sorted name: with "Weld" and "arc" in the catalogue the
    // box lists arc, Weld and "arc" is chosen. If that first name is itself empty, the topic at
    // the head of the catalogue is taken instead.
    std::string chosen = topicName;
    if (chosen.empty())
        chosen = m_topicBox->itemText(0).toStdString();
    if (chosen.empty())
        chosen = topics.GetAt(topics.GetHeadPosition())->GetName();
    CLomarInstructionsMainTopic* topic = m_Instructions.FindTopic(chosen);
    if (!topic)
        return;
    // The box must show the topic before the instructions are filled: selecting one there calls
    // OnInstructionChanged, which searches the topic shown in the box. MatchFixedString ignores
    // case, so the caller's spelling may differ from the catalogue's.
    m_topicBox->setCurrentIndex(m_topicBox->findText(utf8ToQt(chosen), Qt::MatchFixedString));
    FillInstructions(*topic, instructionName);
}

// Appends to the instruction list without clearing it, so FillLists has to empty it first. The
// name is taken by value because an empty one is replaced here, by the same two steps as for
// topics. A name that is not found leaves the list filled but selects nothing here.
void CLomarInstructionGuideToolBox::FillInstructions(CLomarInstructionsMainTopic& topic, std::string instructionName)
{
    QorList::CList<CLomarInstructionsInstruction>& instructions = topic.GetInstructions();
    if (instructions.GetCount() == 0)
        return;
    for (const QString& name : SortedNames(instructions))
        m_instructionList->addItem(name);
    if (instructionName.empty())
        instructionName = m_instructionList->item(0)->text().toStdString();
    if (instructionName.empty())
        instructionName = instructions.GetAt(instructions.GetHeadPosition())->GetName();
    const CLomarInstructionsInstruction* instruction = topic.FindInstruction(instructionName);
    if (!instruction)
        return;
    const QList<QListWidgetItem*> found =
        m_instructionList->findItems(utf8ToQt(instruction->GetName()), Qt::MatchFixedString);
    // Where several rows match the name, the first is selected.
    if (!found.isEmpty())
        m_instructionList->setCurrentItem(found.front());
}

CLomarInstructionsMainTopic* CLomarInstructionGuideToolBox::SelectedTopic()
{
    // An empty box has the index -1, as after a fill from an empty catalogue.
    if (m_topicBox->currentIndex() < 0)
        return nullptr;
    return m_Instructions.FindTopic(m_topicBox->currentText().toStdString());
}

CLomarInstructionsInstruction* CLomarInstructionGuideToolBox::SelectedInstruction(CLomarInstructionsMainTopic& topic)
{
    const QListWidgetItem* item = m_instructionList->currentItem();
    return item ? topic.FindInstruction(item->text().toStdString()) : nullptr;
}

void CLomarInstructionGuideToolBox::OnTopicChanged()
{
    CLomarInstructionsMainTopic* topic = SelectedTopic();
    if (!topic)
        return;
    const std::string name = topic->GetName();
    FillLists(name, {});
    // Written after the fill, because the instruction selected there puts its own name in the
    // status bar and the topic's name has to replace it.
    m_bars.SetStatusText(name);
}

void CLomarInstructionGuideToolBox::OnInstructionChanged()
{
    CLomarInstructionsMainTopic* topic = SelectedTopic();
    if (const CLomarInstructionsInstruction* instruction = topic ? SelectedInstruction(*topic) : nullptr)
        m_bars.SetStatusText(instruction->GetName());
}

void CLomarInstructionGuideToolBox::OnInstructionDoubleClick()
{
    CLomarInstructionsMainTopic* topic = SelectedTopic();
    const CLomarInstructionsInstruction* instruction = topic ? SelectedInstruction(*topic) : nullptr;
    IKelvaneTextDocument* document = m_application.GetActiveProgramDocument();
    // Without a selected instruction or an active program the double-click does nothing.
    if (!instruction || !document)
        return;
    CTextpane3& textpane = document->GetTextpane();
    const LONG caretLine = textpane.GetCaretLine();
    const com::ComPtr<TextpaneLib::ISourceDocument> source = textpane.GetSourceDocument();
    // Reported as an exception, which the double-click connection in the constructor turns into a
    // message box.
    if (!source)
        throw com::ComError(E_NOINTERFACE);
    com::ComError::check(source->InsertText(0, caretLine, BSTR(utf8ToQt(instruction->GetText()).toStdU16String())));
    // Parsed after the insertion, so that the program model takes in the new text.
    document->GetParser().ParseAll(HintOrigin::document);
    if (QWidget* window = textpane.GetWindow())
        window->show();
}

} // namespace kelvane
