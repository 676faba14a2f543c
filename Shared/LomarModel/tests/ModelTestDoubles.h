#pragma once
// Doubles of the host around the program model: a text-holding parser, a view that records its
// hints, and two small instruction classes standing in for the real instruction set.

#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomarParser.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/ILomarBeadData.h"
#include "Shared/LomarModel/ILomarBeadDataServer.h"
#include "Shared/LomarModel/ILomarPrompts.h"
#include "Shared/LomarModel/ILomarView.h"

#include <string>
#include <vector>

namespace model_testing {

// Claims lines whose first word is its keyword; the first argument is the target point.
class KeywordInstruction : public kelvane::CLomar_Move {
public:
    KeywordInstruction(int type, const std::string& keyword) : CLomar_Move(type, keyword, -1) {}
    std::string Format() const override { return GetName() + " " + m_arguments; }
    int ParseString(const std::string& line) override;
    void CountPointReferences(const std::string& name, int& counter) const override;

private:
    std::string m_arguments;
};

class TextParser : public kelvane::CLomarParser {
public:
    // With the doubles of MoveL (a move) and WaitTime (an instruction) as candidates.
    TextParser();
    void SetText(const std::vector<std::string>& lines) { m_lines = lines; }
    void LoadFile(const std::string& path);

    int GetLineCount() const override { return static_cast<int>(m_lines.size()); }
    std::string GetLine(int index) const override { return m_lines.at(static_cast<std::size_t>(index)); }
    void ShowProgress(int value) override { progress.push_back(value); }
    void BeginWaitCursor() override { ++waitCursorDepth; }
    void EndWaitCursor() override { --waitCursorDepth; }

    std::vector<int> progress;
    int waitCursorDepth = 0;

private:
    std::vector<std::string> m_lines;
};

struct ReceivedHint {
    int number;
    kelvane::HintOrigin origin;
    int itemType;
    std::string itemName;
    std::string moduleName;
    int firstLine;
    int lastLine;
    const kelvane::ILomarView* requestingView;
    bool operator==(const ReceivedHint&) const = default;
};

class RecordingView : public kelvane::ILomarView {
public:
    void OnUpdate(int hintNumber, kelvane::CHint& hint) override;
    std::vector<ReceivedHint> hints;
};

// Records what the model asks the user and answers from a list (IDCANCEL once it is used up).
class RecordingPrompts : public kelvane::ILomarPrompts {
public:
    struct Message {
        std::string text;
        std::string caption;
        UINT style;
    };
    int MessageBox(const std::string& text, const std::string& caption, UINT style) override;
    void Beep() override { ++beeps; }

    std::vector<int> answers;
    std::vector<Message> messages;
    int beeps = 0;
};

// The dispensing plug-in's bead data: a line that holds "bead" is its declaration, of the value [1,2].
class FakeBeadData : public kelvane::ILomarBeadData {
public:
    bool Parse(const std::string& line, int& result) override
    {
        result = line.find("bead") != std::string::npos ? kParseOk : 0;
        return true;
    }
    bool GetValue(std::string& valueText) override
    {
        valueText = "[1,2]";
        return true;
    }
};

class FakeBeadDataServer : public kelvane::ILomarBeadDataServer {
public:
    std::unique_ptr<kelvane::ILomarBeadData> CreateBeadData() override { return std::make_unique<FakeBeadData>(); }
};

// The model as text: one line per module, routine and item with its lines.
// Each robtarget declaration's numbers to the last bit, which DumpProgram's formatted values round.
std::string DumpRobtargetValues(const kelvane::CLomar_Program& program);
std::string DumpProgram(const kelvane::CLomar_Program& program);

} // namespace model_testing
