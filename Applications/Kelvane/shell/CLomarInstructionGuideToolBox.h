#pragma once
// The instruction guide: a docking bar with the catalogue's topics in a drop-down list and the chosen topic's
// instructions below it; a double-click inserts the instruction's template at the caret line of the active
// program. The catalogue is read once, when the lists are first filled (the bar's first show), so that a start-up
// with the bar hidden does not read it.

#include "Shared/InstructionCatalogue/CLomarInstructions.h"
#include "Platform/WinTypes.h"

#include <QDockWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QListWidget;

namespace kelvane {

class IApplicationState;
class IFrameBars;

using kvshared::CLomarInstructions;
using kvshared::CLomarInstructionsInstruction;
using kvshared::CLomarInstructionsMainTopic;

class CLomarInstructionGuideToolBox : public QDockWidget {
public:
    using TraceSink = std::function<void(LONG type, const std::string& line)>;

    // The names chosen go to the status bar, a double-clicked instruction into the active program. Without a
    // trace sink the lines go to the trace service.
    CLomarInstructionGuideToolBox(IFrameBars& bars, IApplicationState& application, QWidget* parent = nullptr,
                                  TraceSink trace = {});

    // Names "LomarInstructions.xml" of the folder as the catalogue; a missing or unreadable catalogue is traced
    // when it is read and leaves the lists empty.
    void OnCreate(const std::filesystem::path& programFolder);
    // T and I may be empty: the first topic and instruction in alphabetical order are chosen then.
    void FillLists(const std::string& topicName, const std::string& instructionName);
    void OnTopicChanged();
    void OnInstructionChanged();
    void OnInstructionDoubleClick();

    QComboBox& TopicBox() { return *m_topicBox; }
    QListWidget& InstructionList() { return *m_instructionList; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CLomarInstructionsMainTopic* SelectedTopic();
    CLomarInstructionsInstruction* SelectedInstruction(CLomarInstructionsMainTopic& topic);
    void FillInstructions(CLomarInstructionsMainTopic& topic, std::string instructionName);
    void ReadCatalogue(const std::filesystem::path& file);

    CLomarInstructions m_Instructions;
    std::optional<std::filesystem::path> m_unreadCatalogue;
    bool m_bNeedFill = false;
    IFrameBars& m_bars;
    IApplicationState& m_application;
    TraceSink m_trace;
    QComboBox* m_topicBox;
    QListWidget* m_instructionList;
};

} // namespace kelvane
