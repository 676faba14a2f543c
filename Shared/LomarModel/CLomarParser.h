#pragma once
// Builds the program model from the lines of a program text and tells the views of every change.
// The parser does not own the text: the document that derives from it gives the lines, shows
// progress and the wait cursor.

#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/HintOrigin.h"
#include "Shared/LomarModel/LomarBlockLines.h"
#include "Shared/LomarModel/LomarParsedLines.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class CHint;
class CLomar_Instruction;
class CLomar_Item;
class CLomar_Module;
class CLomar_Routine;
class CLomar_Robtarget;
class CLomarRobtarget;
class ILomarBeadDataServer;
class ILomarPrompts;
class ILomarTrace;
class ILomarView;

class CLomarParser {
public:
    // Progress values besides the percentages.
    static constexpr int kProgressStart = -1;
    static constexpr int kProgressEnd = -2;

    using InstructionFactory = std::function<std::unique_ptr<CLomar_Instruction>()>;

    CLomarParser();
    virtual ~CLomarParser();
    CLomarParser(const CLomarParser&) = delete;
    CLomarParser& operator=(const CLomarParser&) = delete;

    // The host's text, zero-based, as it stands at the moment of the call.
    virtual int GetLineCount() const = 0;
    virtual std::string GetLine(int index) const = 0;
    // Every line for a parse of the whole text, valid until the text changes; what the host must copy to hand
    // a line out it keeps in storage. By default each line is taken through GetLine.
    virtual std::vector<std::string_view> GetAllLines(std::string& storage);
    // -1 before a full parse, 0..99 per line, -2 after it.
    virtual void ShowProgress(int value) = 0;
    // Delivers a hint to every registered view, in the order they registered.
    virtual void UpdateViews(int hintNumber, CHint& hint);
    // Turns a model notification into the hint of its kind; an empty module name is looked up.
    virtual void NotifyItem(int kind, HintOrigin origin, CLomar_Item* item, const std::string& moduleName);
    virtual void EndWaitCursor() = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void ParseAll(HintOrigin origin);
    virtual void SelectItemByName(const std::string& name, HintOrigin origin);
    virtual void SelectLine(int line, HintOrigin origin, ILomarView* requestingView);
    // The item the line stands for, or null.
    virtual std::unique_ptr<CLomar_Item> ParseLine(const std::string& lineText, int lineIndex);
    // What a line none of the model's own classes reads stands for, to the host; called on the calling thread.
    virtual std::unique_ptr<CLomar_Item> ParseUnclaimedLine(std::string_view lineText, int lineIndex);
    // Edits of the text and of the model by name (the model's re-synchronisation).
    virtual void ShiftLines(int line, int delta, HintOrigin origin);
    virtual void ParseLines(int line, HintOrigin origin);
    // With cut set, the delete hint of the item asks the text view to move its lines to the clipboard.
    void DeleteItem(const std::string& name, int cut, HintOrigin origin, int deletePoints);
    virtual int DeleteUnusedRobtargets();
    std::unique_ptr<CLomar_Robtarget> CreateRobtargetData(const CLomarRobtarget& value, const std::string& pattern,
                                                          int* nextNumber = nullptr);
    std::string FreeRobtargetName(const std::string& pattern, int* nextNumber = nullptr);
    // The line "<indent>LOCAL CONST robtarget <name>:=<value>;" for the caller to insert next: while the model
    // reads the lines in the order they were prepared, it takes the declaration made here for each instead of
    // reading it again. Generators write thousands.
    std::string PrepareRobtargetLine(const std::string& indent, const std::string& name, const CLomarRobtarget& value);
    void DropPreparedLines();

    CLomar_Program& GetProgram() { return m_program; }
    const CLomar_Program& GetProgram() const { return m_program; }
    int IsModelActive() const { return m_modelActive; }
    void SetModelActive(int active);
    void NotifyModify(int line, HintOrigin origin);

    std::unique_ptr<CLomar_Module> BuildModule(int headerLine, int limitLine);
    // Whether a parse of the whole text tries to build a module from the line.
    bool IsModuleHeader(const std::string& lineText) const;
    std::unique_ptr<CLomar_Routine> BuildRoutine(int headerLine, int limitLine);
    bool FindModuleStart(CLomar_Module& module, int line);
    bool FindModuleEnd(CLomar_Module& module, int line);
    bool FindRoutineStart(CLomar_Routine& routine, int line);
    bool FindRoutineEnd(CLomar_Routine& routine, int line);
    bool CompleteBlockRange(CLomar_Item& block, int line);

    int GetLastSelectedLine() const { return m_lastSelectedLine; }
    void AddView(ILomarView* view);
    void RemoveView(ILomarView* view);
    // Instruction classes offered a line that begins with the letter, in the order added.
    void AddInstructionCandidate(char firstLetter, InstructionFactory factory);
    // The dispensing plug-in that reads bead-data declarations, and where its failures are traced.
    void SetBeadDataServer(ILomarBeadDataServer* server) { m_beadDataServer = server; }
    void SetTrace(ILomarTrace* trace) { m_trace = trace; }
    // Where the model asks the user; none means messages are dropped and questions not confirmed.
    void SetPrompts(ILomarPrompts* prompts) { m_prompts = prompts; }
    ILomarPrompts* GetPrompts() const { return m_prompts; }
    LomarBlockLines& GetBlockLines() { return m_blockLines; }
    // While an item deleted by name has its lines shifted out, the text may still hold them: nothing
    // is read again from it.
    bool IsDeletingItem() const { return m_deletingItem; }
    void SetDeletingItem(bool deleting) { m_deletingItem = deleting; }

protected:
    // What the line stands for from its text alone: called on worker threads while the whole text is parsed,
    // it reads the line and nothing that changes meanwhile. Empty where the parse needs the calling thread,
    // which then asks ParseLine; else the item, or null for none (ParseUnclaimedLine then has the line).
    virtual std::optional<std::unique_ptr<CLomar_Item>> ParseLineAlone(const std::string& lineText, int lineIndex) const;

private:
    // The model's own classes in their order. Without a host, as on a worker thread, the parse stops empty where
    // a step needs the calling thread: a robtarget declaration while prepared ones wait, a bead-data declaration,
    // which its server reads.
    std::optional<std::unique_ptr<CLomar_Item>> ParseOwnLine(const std::string& lineText, int lineIndex,
                                                             CLomarParser* host) const;
    // The line's first letter, upper case, and where it stands.
    std::unique_ptr<CLomar_Item> ParseInstruction(char firstLetter, std::size_t first, const std::string& lineText) const;
    std::unique_ptr<CLomar_Item> ParseDeclaration(char firstLetter, const std::string& lineText) const;
    std::unique_ptr<CLomar_Item> ParseBlockLine(char firstLetter, const std::string& lineText, int lineIndex) const;
    void FillRangeHint(CHint& hint, const CLomar_Item& item) const;
    void FillLineHint(CHint& hint, const CLomar_Item& item) const;
    bool IsRoutineHeader(const std::string& lineText) const;
    // The host's lines; while the whole text is parsed, the lines as they were read for that parse.
    int TextLineCount() const;
    std::string LineText(int line) const;
    // The line as a module or routine being built reads it: the text its end is looked for in (while the whole
    // text is parsed, only a line that may be a block line is copied out), then the item.
    std::string BlockLineText(int line) const;
    std::unique_ptr<CLomar_Item> ItemOfLine(int line, const std::string& blockLineText);
    // The modules of the whole text, from its lines parsed ahead, marking each line that may be a block line.
    void BuildModules(std::vector<bool>& blockLines);
    // The routine of a line whose item is a routine: that item when it read the line as a header.
    std::unique_ptr<CLomar_Routine> BuildRoutineFromItem(std::unique_ptr<CLomar_Item> item, int line, int limitLine);
    std::unique_ptr<CLomar_Routine> BuildRoutineBody(std::unique_ptr<CLomar_Routine> routine, int limitLine);
    // What a parse of the whole text needs to know of a line, on whichever thread.
    LomarParsedLines::Line ReadLineAlone(const std::string& lineText, int lineIndex) const;
    // A module or routine read from its end line.
    static bool IsBlockEnd(const CLomar_Item& item);
    bool IsAnyRoutineEnd(const std::string& lineText) const;

    struct PreparedLine {
        std::string text;
        std::unique_ptr<CLomar_Robtarget> declaration;
    };
    std::unique_ptr<CLomar_Robtarget> TakePreparedLine(const std::string& lineText);

    std::deque<PreparedLine> m_preparedLines;
    CLomar_Program m_program;
    int m_lastSelectedLine = -1;
    ILomarView* m_requestingView = nullptr;
    int m_modelActive = 1;
    // Set while DeleteItem deletes a cut item.
    bool m_deleteIsCut = false;
    bool m_deletingItem = false;
    LomarBlockLines m_blockLines;
    // While the whole text is parsed: its lines parsed ahead, and whether prepared declarations waited when
    // the parse began (what the worker threads go by, as the deque changes under them).
    LomarParsedLines* m_parsedLines = nullptr;
    bool m_preparedLinesWaiting = false;
    std::vector<ILomarView*> m_views;
    // The keyword lets a line skip the classes whose keyword it does not hold without making one;
    // empty for a class that takes its keyword from the line.
    struct InstructionCandidate {
        std::string keyword;
        InstructionFactory factory;
    };
    std::map<char, std::vector<InstructionCandidate>> m_instructionCandidates;
    ILomarBeadDataServer* m_beadDataServer = nullptr;
    ILomarTrace* m_trace = nullptr;
    ILomarPrompts* m_prompts = nullptr;
};

} // namespace kelvane
