#pragma once
// Builds the program model from a text it reads line by line through its host, and keeps the model in step
// while lines change. It knows three kinds of line: MODULE and ENDMODULE lines, routine header and end lines,
// and SetTMSignal lines; every other line has no item.

#include "Shared/ColourChangeModel/CLomar_Program.h"

#include <memory>
#include <string>
#include <vector>

namespace kvcolourchange {

class CHint;
class CLomar_Module;
class CLomar_Routine;

class CLomarParser {
public:
    // Kinds of NotifyItem.
    static constexpr int itemDeleted = 1;
    static constexpr int itemInserted = 2;
    static constexpr int everythingRebuilt = 3;
    static constexpr int itemSelected = 4;
    // UpdateViews kind of a CHint_ShiftLines.
    static constexpr int linesShifted = 6;

    CLomarParser();
    virtual ~CLomarParser();
    CLomarParser(const CLomarParser&) = delete;
    CLomarParser& operator=(const CLomarParser&) = delete;

    // The host's text: -1 lines when no text is attached.
    virtual int GetLineCount() = 0;
    virtual std::u16string GetLine(int line) = 0;
    // -1 at the start of a full parse, 0..99 per line, -2 at the end.
    virtual void ShowProgress(int step) = 0;
    virtual void UpdateViews(int kind, CHint* hint) = 0;
    virtual void NotifyItem(int kind, int viewArgument, CLomar_Item* item, const std::u16string& moduleName) = 0;
    virtual void EndWaitCursor() = 0;
    virtual void BeginWaitCursor() = 0;

    virtual int DeleteUnusedRobtargets();
    virtual void ParseAll(int viewArgument);
    // After delta lines were inserted at firstLine (delta > 0) or -delta lines deleted from it (delta < 0).
    virtual void ShiftLines(int firstLine, int delta, int viewArgument);
    virtual void SelectItemByName(std::u16string_view name, int line);
    virtual void SelectLine(int line, int viewArgument, int requester);
    // The item one line makes, or null; the caller owns it.
    virtual std::unique_ptr<CLomar_Item> ParseLine(std::u16string_view text, int line);

    // After one line was changed, or inserted (the model's later lines already shifted by the caller).
    void ResyncLine(int line, int viewArgument);
    // After a line was appended to the text (or changed), for hosts that have no views to name: lines fed in
    // one by one this way leave the model a full parse of the whole text gives.
    void UpdateLine(int line);
    void DeleteItem(std::u16string_view name, int viewArgument, int deletePoints);

    std::unique_ptr<CLomar_Module> BuildModule(int first, int last);
    std::unique_ptr<CLomar_Routine> BuildRoutine(int first, int last);
    // Gives a block that lost its header or end line the range the text shows around line; false when none.
    bool CompleteBlockRange(CLomar_Item& block, int line);
    // Forward from fromLine, or backward from fromLine, to the block's missing end or header line.
    bool FindModuleEnd(CLomar_Module& module, int fromLine);
    bool FindModuleStart(CLomar_Module& module, int fromLine);
    bool FindRoutineEnd(CLomar_Routine& routine, int fromLine);
    bool FindRoutineStart(CLomar_Routine& routine, int fromLine);

    CLomar_Program& GetProgram() { return m_program; }
    const CLomar_Program& GetProgram() const { return m_program; }
    bool IsModelActive() const { return m_modelActive != 0; }
    void SetModelActive(bool active) { m_modelActive = active ? 1 : 0; }
    int GetSelectionRequester() const { return m_selectionRequester; }

private:
    // A module and where its header and end stand once the edit is made; -1 for a header on a deleted line, the
    // line above the deleted ones for an end there.
    struct HeldModule {
        CLomar_Module* module;
        int header;
        int end;
    };

    void resyncLineItem(int line, std::u16string_view text, int viewArgument);
    std::vector<HeldModule> heldModules(int line, long long deletedCount) const;
    // After a line that opens, closes or breaks blocks (or may have) was edited at the line: the modules whose
    // reading passes it are read again, and replace those the model holds where they differ.
    void resyncModules(int line, int viewArgument, const std::vector<HeldModule>& before);
    // The top line of the modules whose reading may reach the line: below the nearest line that ends every
    // reading reaching it.
    int firstLineOfModulesReaching(int line);
    void resyncLostLine(CLomar_Item* current, int line, int viewArgument);
    void resyncSameKind(CLomar_Item* current, CLomar_Item& parsed, std::u16string_view text, int line,
                        int viewArgument);
    void resyncOtherKind(CLomar_Item* current, std::unique_ptr<CLomar_Item> parsed, int line, int viewArgument);
    void resyncNewLine(std::unique_ptr<CLomar_Item> parsed, int line, int viewArgument);
    void placeLineItem(std::unique_ptr<CLomar_Item> item, int line, int viewArgument);
    void insertNewBlock(CLomar_Item& block, int line, int viewArgument);
    void deleteBlockItem(CLomar_Item* block, int viewArgument);
    void deleteLineItem(CLomar_Item* item, int viewArgument);
    void rebuildBlock(const CLomar_Item& range, CLomar_Module* owner, int viewArgument);
    void reparseAll(int viewArgument);
    void resyncJoinedBlocks(int firstLine, int viewArgument);
    bool holdsBlockStartingAt(int type, int line) const;
    std::u16string moduleNameOf(const CLomar_Item& item) const;

    CLomar_Program m_program;
    int m_selectionRequester = 0;
    int m_modelActive = 1;
};

} // namespace kvcolourchange
