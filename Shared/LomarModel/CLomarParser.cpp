/*
 * Builds and keeps the model of a program text: lines become items, items become routines and
 * modules, and registered views hear of changes through hints. ParseAll takes a snapshot of the
 * text, has its lines read ahead through ReadLineAlone, then assembles the blocks in line order on
 * the calling thread, which also reads whatever could not be settled ahead. While m_parsedLines is
 * set, the Build methods work on that snapshot, otherwise on the live text. Edits, deletions and
 * new robtargets go to LomarModelSync, and the Find methods look for the missing end of a single
 * block.
 */
#include "Shared/LomarModel/CLomarParser.h"

#include "Shared/LomarModel/CHint_Delete.h"
#include "Shared/LomarModel/CHint_Insert.h"
#include "Shared/LomarModel/CHint_Modify.h"
#include "Shared/LomarModel/CHint_Select.h"
#include "Shared/LomarModel/CHint_SyncAll.h"
#include "Shared/LomarModel/CHint_SyncStopped.h"
#include "Shared/LomarModel/CLomar_BeadData.h"
#include "Shared/LomarModel/CLomar_EventData.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_ToolData.h"
#include "Shared/LomarModel/CLomar_WObj.h"
#include "Shared/LomarModel/ILomarView.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarModelSync.h"
#include "Shared/LomarModel/LomarParseResult.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace kelvane {

namespace {

// These sets are compared with an upper-cased first letter. They overlap: E is in both block sets,
// L and P begin routines as well as declarations. A letter therefore narrows down what is tried
// but does not settle what the line is.
constexpr std::string_view kModuleLetters = "ME";
constexpr std::string_view kRoutineLetters = "PTIEFL";
constexpr std::string_view kDeclarationLetters = "LPCV";
constexpr std::string_view kRobtargetType = "robtarget";
constexpr std::string_view kBeadDataType = "beaddata";
constexpr std::string_view kModuleKeyword = "MODULE";

bool OneOf(char letter, std::string_view letters)
{
    return letters.find(letter) != std::string_view::npos;
}

// Whether the line holds the keyword anywhere: most lines begin with theirs, which is then told without a search.
bool HoldsKeyword(std::string_view line, std::size_t first, std::string_view keyword)
{
    return kvtext::AsciiText::EqualNoCase(line.substr(first, keyword.size()), keyword) ||
           kvtext::AsciiText::FindNoCase(line, keyword) != std::string_view::npos;
}

// The item when it claims the line, else null.
template <typename Candidate>
std::unique_ptr<CLomar_Item> Claim(std::unique_ptr<Candidate> candidate, const std::string& lineText, int lineIndex)
{
    if (candidate->ParseString(lineText) != LomarParseResult::kRead)
        return nullptr;
    candidate->SetLine(lineIndex);
    return candidate;
}

// The item as the class it must be for its type code; null, and the item left, when it is not.
template <typename Target>
std::unique_ptr<Target> TakeAs(std::unique_ptr<CLomar_Item>& item)
{
    // Ownership is released only after the cast has succeeded, so the item has one owner
    // throughout and a caller can still use it after a null result, as BuildRoutineBody does.
    auto* target = dynamic_cast<Target*>(item.get());
    if (target == nullptr)
        return nullptr;
    item.release();
    return std::unique_ptr<Target>(target);
}

void FillItemHint(CHint& hint, const CLomar_Item& item, HintOrigin origin)
{
    hint.SetItemType(item.GetType());
    hint.SetItemName(item.GetName());
    hint.SetOrigin(origin);
}

} // namespace

CLomarParser::CLomarParser() = default;

CLomarParser::~CLomarParser()
{
    m_program.RemoveAll();
}

void CLomarParser::UpdateViews(int hintNumber, CHint& hint)
{
    // The round runs over a copy, so a view may add or remove views from within OnUpdate without
    // upsetting the loop. A view removed during the round is still called in it and has to live
    // until the round ends.
    const std::vector<ILomarView*> views = m_views;
    for (ILomarView* view : views)
        view->OnUpdate(hintNumber, hint);
}

void CLomarParser::FillRangeHint(CHint& hint, const CLomar_Item& item) const
{
    hint.SetFirstLine(item.GetFirstLine());
    if (LomarItemType::IsBlock(item.GetType()))
        hint.SetLastLine(item.GetLastLine());
}

void CLomarParser::FillLineHint(CHint& hint, const CLomar_Item& item) const
{
    hint.SetFirstLine(item.GetLine());
    hint.SetLastLine(item.GetLastLine());
    hint.SetModuleName(m_program.GetModuleNameOf(item.GetName()));
}

// Turns a kind of change into its hint and sends it to the views. The two sync kinds concern the
// whole model and come without an item, so they are told apart before the null check; any other
// kind without an item is dropped silently.
void CLomarParser::NotifyItem(int kind, HintOrigin origin, CLomar_Item* item, const std::string& moduleName)
{
    if (kind == CHint::kSyncAll) {
        CHint_SyncAll hint;
        UpdateViews(kind, hint);
    } else if (kind == CHint::kSyncStopped) {
        CHint_SyncStopped hint;
        UpdateViews(kind, hint);
    } else if (item == nullptr) {
        return;
    } else if (kind == CHint::kDelete) {
        CHint_Delete hint;
        // The flag comes from DeleteItem, which holds it for the length of one deletion.
        hint.SetExtraFlag(m_deleteIsCut);
        FillItemHint(hint, *item, origin);
        FillRangeHint(hint, *item);
        if (item->GetType() != LomarItemType::kModule)
            hint.SetModuleName(moduleName.empty() ? m_program.GetModuleNameOf(item->GetName()) : moduleName);
        UpdateViews(kind, hint);
    } else if (kind == CHint::kInsert) {
        CHint_Insert hint;
        FillItemHint(hint, *item, origin);
        FillRangeHint(hint, *item);
        hint.SetModuleName(m_program.GetModuleNameOf(item->GetName()));
        UpdateViews(kind, hint);
    } else if (kind == CHint::kSelect) {
        CHint_Select hint;
        FillItemHint(hint, *item, origin);
        FillLineHint(hint, *item);
        // The view handed to SelectLine travels with the hint, so that a view can tell its own
        // request from another's.
        hint.SetRequestingView(m_requestingView);
        m_lastSelectedLine = item->GetLine();
        UpdateViews(kind, hint);
    } else if (kind == CHint::kModify) {
        CHint_Modify hint;
        FillItemHint(hint, *item, origin);
        FillLineHint(hint, *item);
        UpdateViews(kind, hint);
    }
}

void CLomarParser::ParseAll(HintOrigin origin)
{
    if (!m_modelActive)
        return;
    m_program.RemoveAll();
    BeginWaitCursor();
    ShowProgress(kProgressStart);
    // The views in lines, and those the parsed lines work on, point into this string. It has to
    // outlive both and must not change after GetAllLines has returned.
    std::string storage;
    const std::vector<std::string_view> lines = GetAllLines(storage);
    // Set before the lines are read ahead, because ParseOwnLine consults it there: with
    // declarations waiting, a robtarget line is left for the calling thread, which alone may take
    // them from the queue.
    m_preparedLinesWaiting = !m_preparedLines.empty();
    LomarParsedLines parsed(lines, [this](const std::string& text, int index) { return ReadLineAlone(text, index); });
    // From here on TextLineCount, LineText, BlockLineText and ItemOfLine answer from the snapshot.
    // The pointer leads to a local object, so it is cleared on the normal way out and also when
    // building throws.
    m_parsedLines = &parsed;
    std::vector<bool> blockLines(lines.size());
    try {
        BuildModules(blockLines);
    } catch (...) {
        m_parsedLines = nullptr;
        throw;
    }
    m_parsedLines = nullptr;
    m_blockLines.Reset(std::move(blockLines));
    ShowProgress(kProgressEnd);
    EndWaitCursor();
    NotifyItem(CHint::kSyncAll, origin, nullptr, "");
}

void CLomarParser::BuildModules(std::vector<bool>& blockLines)
{
    const int lineCount = m_parsedLines->GetLineCount();
    for (int line = 0; line < lineCount; ++line) {
        ShowProgress(line * 100 / lineCount);
        blockLines[static_cast<std::size_t>(line)] = m_parsedLines->MayBeBlock(line);
        // A module that fails to build adds nothing, and the loop simply goes on. If it failed
        // because a second header came before its end, that header gets its own attempt when the
        // loop reaches it.
        if (!m_parsedLines->IsModuleHeader(line))
            continue;
        // The outer loop looks at every line once more, also those of a module just built.
        if (std::unique_ptr<CLomar_Module> module = BuildModule(line, lineCount))
            m_program.AddModule(std::move(module));
    }
}

void CLomarParser::SelectItemByName(const std::string& name, HintOrigin origin)
{
    if (!m_modelActive)
        return;
    if (CLomar_Item* item = m_program.FindItem(name))
        NotifyItem(CHint::kSelect, origin, item, "");
}

void CLomarParser::SelectLine(int line, HintOrigin origin, ILomarView* requestingView)
{
    if (!m_modelActive)
        return;
    m_requestingView = requestingView;
    if (CLomar_Item* item = m_program.FindItemByLine(line))
        NotifyItem(CHint::kSelect, origin, item, "");
}

void CLomarParser::NotifyModify(int line, HintOrigin origin)
{
    if (!m_modelActive)
        return;
    if (CLomar_Item* item = m_program.FindItemByLine(line))
        NotifyItem(CHint::kModify, origin, item, "");
}

void CLomarParser::SetModelActive(int active)
{
    // The state is set before ParseAll, which returns at once while the model is inactive.
    m_modelActive = active;
    if (active) {
        ParseAll(HintOrigin::model);
        return;
    }
    // The model is emptied before the views are told, so a view that looks at it during the hint
    // finds no items.
    m_program.RemoveAll();
    NotifyItem(CHint::kSyncStopped, HintOrigin::model, nullptr, "");
}

std::unique_ptr<CLomar_Item> CLomarParser::ParseLine(const std::string& lineText, int lineIndex)
{
    // On the calling thread every step can be taken: the parse always settles.
    std::unique_ptr<CLomar_Item> item = *ParseOwnLine(lineText, lineIndex, this);
    return item ? std::move(item) : ParseUnclaimedLine(lineText, lineIndex);
}

// The last resort for a line that no class claimed; here it claims none. ParseLine and ItemOfLine
// both end in it, so a line read ahead and one read directly are treated alike.
std::unique_ptr<CLomar_Item> CLomarParser::ParseUnclaimedLine(std::string_view, int)
{
    return nullptr;
}

// Reads a line without touching the queue of prepared declarations. There are three outcomes: an
// item, a null item for a line that is settled as holding none, and nullopt for a line that the
// calling thread has to read itself.
std::optional<std::unique_ptr<CLomar_Item>> CLomarParser::ParseLineAlone(const std::string& lineText, int lineIndex) const
{
    return ParseOwnLine(lineText, lineIndex, nullptr);
}

// Tries instruction, robtarget, block and declaration in that order, and the first to claim the
// line wins. The host is the parser whose prepared lines may be consumed; null means reading
// ahead, and only then can the result be nullopt.
std::optional<std::unique_ptr<CLomar_Item>> CLomarParser::ParseOwnLine(const std::string& lineText, int lineIndex,
                                                                       CLomarParser* host) const
{
    const std::size_t first = lineText.find_first_not_of(" \t");
    // Returning nullptr gives an optional that holds a null item, which means settled and empty.
    // It is not the same as nullopt, which would have the line read again.
    if (first == std::string::npos)
        return nullptr;
    const char letter = kvtext::AsciiText::Upper(lineText[first]);
    if (std::unique_ptr<CLomar_Item> instruction = ParseInstruction(letter, first, lineText)) {
        instruction->SetLine(lineIndex);
        return instruction;
    }
    // The word may stand anywhere, so a header like PROC Go(robtarget p) comes in here too. If
    // CLomar_Robtarget does not claim the line, it goes on to the block and declaration attempts.
    if (kvtext::AsciiText::FindNoCase(lineText, kRobtargetType) != std::string::npos) {
        if (host == nullptr && m_preparedLinesWaiting)
            return std::nullopt;
        // A declaration made by PrepareRobtargetLine is used as it is, which saves parsing its
        // text again.
        if (std::unique_ptr<CLomar_Robtarget> prepared = host ? host->TakePreparedLine(lineText) : nullptr) {
            prepared->SetLine(lineIndex);
            return prepared;
        }
        if (std::unique_ptr<CLomar_Item> robtarget = Claim(std::make_unique<CLomar_Robtarget>(), lineText, lineIndex))
            return robtarget;
    }
    if (std::unique_ptr<CLomar_Item> block = ParseBlockLine(letter, lineText, lineIndex))
        return block;
    // A CLomar_BeadData is made with the parser's bead data server and trace, so its line is not
    // settled while reading ahead. The test stands behind the block attempt: a routine header that
    // merely mentions the type is already claimed by then.
    if (host == nullptr && OneOf(letter, kDeclarationLetters) &&
        kvtext::AsciiText::FindNoCase(lineText, kBeadDataType) != std::string::npos)
        return std::nullopt;
    if (std::unique_ptr<CLomar_Item> declaration = ParseDeclaration(letter, lineText)) {
        declaration->SetLine(lineIndex);
        return declaration;
    }
    return nullptr;
}

std::unique_ptr<CLomar_Item> CLomarParser::ParseInstruction(char firstLetter, std::size_t first,
                                                            const std::string& lineText) const
{
    const auto candidates = m_instructionCandidates.find(firstLetter);
    if (candidates == m_instructionCandidates.end())
        return nullptr;
    // Candidates are tried in the order they were added, and the first that reads the line wins,
    // so a more specific instruction has to be added before a general one that would accept the
    // same line. An empty keyword means the candidate is tried without a search.
    for (const InstructionCandidate& entry : candidates->second) {
        if (!entry.keyword.empty() && !HoldsKeyword(lineText, first, entry.keyword))
            continue;
        std::unique_ptr<CLomar_Instruction> candidate = entry.factory();
        if (candidate->ParseString(lineText) == LomarParseResult::kRead)
            return candidate;
    }
    return nullptr;
}

std::unique_ptr<CLomar_Item> CLomarParser::ParseBlockLine(char firstLetter, const std::string& lineText,
                                                          int lineIndex) const
{
    // IF, ELSE, FOR and their ends share first letters with the block keywords: a line without any of these
    // is turned away before a module and a routine are made to try it, and one without such a letter before it
    // is searched for them.
    if ((!OneOf(firstLetter, kModuleLetters) && !OneOf(firstLetter, kRoutineLetters)) ||
        !LomarBlockLines::MayBeBlockLine(lineText))
        return nullptr;
    // A module's header and end line both hold its keyword: the routine lines are turned away without a module.
    if (OneOf(firstLetter, kModuleLetters) && kvtext::AsciiText::FindNoCase(lineText, kModuleKeyword) != std::string::npos) {
        auto module = std::make_unique<CLomar_Module>();
        if (module->ParseHeader(lineText) == 0) {
            module->SetRange(lineIndex, -1);
            return module;
        }
        if (IsModuleEndLine(lineText) == 0) {
            module->SetRange(-1, lineIndex);
            return module;
        }
    }
    if (OneOf(firstLetter, kRoutineLetters)) {
        auto routine = std::make_unique<CLomar_Routine>();
        if (routine->ParseHeader(lineText) == 0) {
            routine->SetRange(lineIndex, -1);
            return routine;
        }
        if (routine->IsEndLine(lineText) == 0) {
            routine->SetRange(-1, lineIndex);
            return routine;
        }
    }
    return nullptr;
}

std::unique_ptr<CLomar_Item> CLomarParser::ParseDeclaration(char firstLetter, const std::string& lineText) const
{
    if (!OneOf(firstLetter, kDeclarationLetters))
        return nullptr;
    // Each class is made only for a line that holds its type name.
    const std::pair<std::string_view, std::function<std::unique_ptr<CLomar_Data>()>> candidates[] = {
        {"wobjdata", [] { return std::make_unique<CLomar_WObj>(); }},
        {"tooldata", [] { return std::make_unique<CLomar_ToolData>(); }},
        {"eventdata", [] { return std::make_unique<CLomar_EventData>(); }},
        {kBeadDataType, [this] { return std::make_unique<CLomar_BeadData>(m_beadDataServer, m_trace); }}};
    // A line can hold more than one of the type names, for instance one of them inside a data
    // name. A candidate that fails to read the line therefore does not end the search.
    for (const auto& [typeName, make] : candidates) {
        if (kvtext::AsciiText::FindNoCase(lineText, typeName) == std::string::npos)
            continue;
        if (std::unique_ptr<CLomar_Data> candidate = make(); candidate->ParseString(lineText) == LomarParseResult::kRead)
            return candidate;
    }
    return nullptr;
}

// Collects the routines and data between a header and its end line. The result is null, and all
// that was collected is lost, when another module begins first or no end line comes up to the
// limit.
std::unique_ptr<CLomar_Module> CLomarParser::BuildModule(int headerLine, int limitLine)
{
    auto module = std::make_unique<CLomar_Module>();
    if (module->ParseHeader(LineText(headerLine)) != 0)
        return nullptr;
    module->SetRange(headerLine, -1);
    const int lineCount = TextLineCount();
    for (int line = headerLine + 1; line < lineCount && line <= limitLine; ++line) {
        const std::string lineText = BlockLineText(line);
        if (IsModuleEndLine(lineText) == 0) {
            module->SetRange(headerLine, line);
            return module;
        }
        // With lines read ahead, lineText is empty for a line without a block word. ItemOfLine
        // uses it only when nothing was read ahead, and then it is the whole line.
        std::unique_ptr<CLomar_Item> item = ItemOfLine(line, lineText);
        if (!item)
            continue;
        if (item->GetType() == LomarItemType::kModule)
            return nullptr;
        if (item->GetType() == LomarItemType::kRoutine) {
            // When the routine cannot be built, the loop goes on with the line behind its header.
            // Instructions met there are passed over, since a module takes only routines and data.
            if (std::unique_ptr<CLomar_Routine> routine = BuildRoutineFromItem(std::move(item), line, limitLine)) {
                line = routine->GetLastLine();
                module->AddRoutine(std::move(routine));
            }
        } else if (LomarItemType::IsData(item->GetType())) {
            if (std::unique_ptr<CLomar_Data> declaration = TakeAs<CLomar_Data>(item))
                module->AddData(std::move(declaration));
        }
    }
    return nullptr;
}

std::unique_ptr<CLomar_Routine> CLomarParser::BuildRoutine(int headerLine, int limitLine)
{
    auto routine = std::make_unique<CLomar_Routine>();
    if (routine->ParseHeader(LineText(headerLine)) != 0)
        return nullptr;
    routine->SetRange(headerLine, -1);
    return BuildRoutineBody(std::move(routine), limitLine);
}

std::unique_ptr<CLomar_Routine> CLomarParser::BuildRoutineFromItem(std::unique_ptr<CLomar_Item> item, int line,
                                                                   int limitLine)
{
    // The line's item read its header already; an end line read as a routine begins none.
    std::unique_ptr<CLomar_Routine> routine = TakeAs<CLomar_Routine>(item);
    if (!routine || routine->GetFirstLine() != line)
        return BuildRoutine(line, limitLine);
    return BuildRoutineBody(std::move(routine), limitLine);
}

// Expects a routine whose header has been read and whose first line is set, and fills it up to its
// end line. Any other block line before that, such as a second header, makes the result null, so a
// routine without an end does not swallow the next one.
std::unique_ptr<CLomar_Routine> CLomarParser::BuildRoutineBody(std::unique_ptr<CLomar_Routine> routine, int limitLine)
{
    const int headerLine = routine->GetFirstLine();
    const int lineCount = TextLineCount();
    for (int line = headerLine + 1; line < lineCount && line <= limitLine; ++line) {
        const std::string lineText = BlockLineText(line);
        if (routine->IsEndLine(lineText) == 0) {
            routine->SetRange(headerLine, line);
            return routine;
        }
        std::unique_ptr<CLomar_Item> item = ItemOfLine(line, lineText);
        if (!item)
            continue;
        if (LomarItemType::IsBlock(item->GetType()))
            return nullptr;
        // Data declared inside a routine is passed over and does not enter the model.
        if (!LomarItemType::IsInstruction(item->GetType()))
            continue;
        // If an item has a move's type code but is not a CLomar_Move, TakeAs leaves it in place,
        // and it is added as a plain instruction below.
        std::unique_ptr<CLomar_Move> move = LomarItemType::IsMove(item->GetType()) ? TakeAs<CLomar_Move>(item) : nullptr;
        if (move)
            routine->AddMove(std::move(move));
        else if (std::unique_ptr<CLomar_Instruction> instruction = TakeAs<CLomar_Instruction>(item))
            routine->AddInstruction(std::move(instruction));
    }
    return nullptr;
}

// Joins all lines in the storage and returns a view of each. The storage must come in empty, as
// the first view starts at its beginning.
std::vector<std::string_view> CLomarParser::GetAllLines(std::string& storage)
{
    const int lineCount = GetLineCount();
    // End positions are noted first and views made afterwards, because the growing string may move
    // its memory. The lines "AB", "" and "CD" give the ends 2, 2 and 4, and from them the views
    // 0-2, 2-2 and 2-4.
    std::vector<std::size_t> ends;
    ends.reserve(static_cast<std::size_t>(std::max(lineCount, 0)));
    for (int line = 0; line < lineCount; ++line) {
        storage += GetLine(line);
        ends.push_back(storage.size());
    }
    std::vector<std::string_view> lines;
    lines.reserve(ends.size());
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        lines.push_back(std::string_view(storage).substr(start, end - start));
        start = end;
    }
    return lines;
}

int CLomarParser::TextLineCount() const
{
    return m_parsedLines ? m_parsedLines->GetLineCount() : GetLineCount();
}

std::string CLomarParser::LineText(int line) const
{
    return m_parsedLines ? std::string(m_parsedLines->GetText(line)) : GetLine(line);
}

// Gives the text for the end-of-block tests. An empty result stands for a line that cannot end a
// block and saves copying its text; it does not mean that the line is empty.
std::string CLomarParser::BlockLineText(int line) const
{
    if (!m_parsedLines)
        return GetLine(line);
    // Only a line with a block word can end a block.
    return m_parsedLines->MayBeBlock(line) ? LineText(line) : std::string();
}

// Hands over the item read ahead, which can be taken once. An empty optional has the line read
// now; a null item means that the line was settled without one, which leaves just
// ParseUnclaimedLine.
std::unique_ptr<CLomar_Item> CLomarParser::ItemOfLine(int line, const std::string& blockLineText)
{
    if (!m_parsedLines)
        return ParseLine(blockLineText, line);
    // An item handed out already went with a block that failed: the line is read again, as then.
    std::optional<std::unique_ptr<CLomar_Item>> item = m_parsedLines->TakeItem(line);
    if (!item)
        return ParseLine(LineText(line), line);
    return *item ? std::move(*item) : ParseUnclaimedLine(m_parsedLines->GetText(line), line);
}

// Does for one line what can be done ahead of the assembly: its item, whether it may begin or end
// a block, and whether it is a module header. It is const and passes no host, so it leaves the
// prepared lines alone.
LomarParsedLines::Line CLomarParser::ReadLineAlone(const std::string& lineText, int lineIndex) const
{
    LomarParsedLines::Line line;
    line.item = ParseLineAlone(lineText, lineIndex);
    // The block being built reads its end line itself and asks for the line's item only where it ends nothing: such
    // an item is left to the calling thread, instead of being held until the whole text is parsed.
    if (line.item && *line.item && IsBlockEnd(**line.item))
        line.item.reset();
    line.mayBeBlock = LomarBlockLines::MayBeBlockLine(lineText);
    // "MODULE" is a block word: a line without any cannot be a module's header.
    line.isModuleHeader = line.mayBeBlock && IsModuleHeader(lineText);
    return line;
}

bool CLomarParser::IsBlockEnd(const CLomar_Item& item)
{
    return LomarItemType::IsBlock(item.GetType()) && item.GetFirstLine() == -1;
}

bool CLomarParser::IsModuleHeader(const std::string& lineText) const
{
    // Most lines hold no module keyword at all: they are told without a scratch module.
    if (kvtext::AsciiText::FindNoCase(lineText, kModuleKeyword) == std::string::npos)
        return false;
    CLomar_Module scratch;
    return scratch.ParseHeader(lineText) == 0;
}

bool CLomarParser::IsRoutineHeader(const std::string& lineText) const
{
    CLomar_Routine scratch;
    return scratch.ParseHeader(lineText) == 0;
}

// Asks a routine that has read no header, so the answer does not depend on a particular routine.
// FindRoutineStart needs this to notice the end of some other routine above.
bool CLomarParser::IsAnyRoutineEnd(const std::string& lineText) const
{
    const CLomar_Routine scratch;
    return scratch.IsEndLine(lineText) == 0;
}

// Searches the live text downwards from a header. Another header before the end means that this
// module is not closed. The range is changed only on success.
bool CLomarParser::FindModuleEnd(CLomar_Module& module, int line)
{
    for (int index = line + 1; index < GetLineCount(); ++index) {
        const std::string lineText = GetLine(index);
        if (IsModuleHeader(lineText))
            return false;
        if (IsModuleEndLine(lineText) == 0) {
            module.SetRange(module.GetFirstLine(), index);
            return true;
        }
    }
    return false;
}

// The upward counterpart of FindModuleEnd. The header is read by the module itself, so on success
// it holds the header's content as well as its first line.
bool CLomarParser::FindModuleStart(CLomar_Module& module, int line)
{
    for (int index = line - 1; index >= 0; --index) {
        const std::string lineText = GetLine(index);
        if (IsModuleEndLine(lineText) == 0)
            return false;
        if (module.ParseHeader(lineText) == 0) {
            module.SetRange(index, module.GetLastLine());
            return true;
        }
    }
    return false;
}

bool CLomarParser::FindRoutineEnd(CLomar_Routine& routine, int line)
{
    for (int index = line + 1; index < GetLineCount(); ++index) {
        const std::string lineText = GetLine(index);
        // A module boundary or another routine's header ends the search, so the routine cannot
        // claim an end line that belongs to a later one.
        if (IsModuleHeader(lineText) || IsModuleEndLine(lineText) == 0 || IsRoutineHeader(lineText))
            return false;
        if (routine.IsEndLine(lineText) == 0) {
            routine.SetRange(routine.GetFirstLine(), index);
            return true;
        }
    }
    return false;
}

bool CLomarParser::FindRoutineStart(CLomar_Routine& routine, int line)
{
    for (int index = line - 1; index >= 0; --index) {
        const std::string lineText = GetLine(index);
        if (IsModuleHeader(lineText) || IsModuleEndLine(lineText) == 0 || IsAnyRoutineEnd(lineText))
            return false;
        if (routine.ParseHeader(lineText) == 0) {
            routine.SetRange(index, routine.GetLastLine());
            return true;
        }
    }
    return false;
}

// Completes a block of which one line is known, searching from that line: downwards when the
// header is known, upwards when only the end is. False for an item that is no block, for a block
// with neither side known, and when the search finds no partner.
bool CLomarParser::CompleteBlockRange(CLomar_Item& block, int line)
{
    if (auto* module = dynamic_cast<CLomar_Module*>(&block)) {
        if (module->GetFirstLine() != -1)
            return FindModuleEnd(*module, line);
        return module->GetLastLine() != -1 && FindModuleStart(*module, line);
    }
    if (auto* routine = dynamic_cast<CLomar_Routine*>(&block)) {
        if (routine->GetFirstLine() != -1)
            return FindRoutineEnd(*routine, line);
        return routine->GetLastLine() != -1 && FindRoutineStart(*routine, line);
    }
    return false;
}

void CLomarParser::ShiftLines(int line, int delta, HintOrigin origin)
{
    LomarModelSync(*this).ShiftLines(line, delta, origin);
}

void CLomarParser::ParseLines(int line, HintOrigin origin)
{
    LomarModelSync(*this).ParseLines(line, origin);
}

void CLomarParser::DeleteItem(const std::string& name, int cut, HintOrigin origin, int deletePoints)
{
    // NotifyItem reads this flag while LomarModelSync deletes, so it is set before the call and
    // cleared after it; otherwise a later plain deletion would be announced as a cut.
    m_deleteIsCut = cut != 0;
    LomarModelSync(*this).DeleteItem(name, origin, deletePoints != 0);
    m_deleteIsCut = false;
}

int CLomarParser::DeleteUnusedRobtargets()
{
    return LomarModelSync(*this).DeleteUnusedRobtargets();
}

std::unique_ptr<CLomar_Robtarget> CLomarParser::CreateRobtargetData(const CLomarRobtarget& value,
                                                                    const std::string& pattern, int* nextNumber)
{
    return LomarModelSync(*this).CreateRobtargetData(value, pattern, nextNumber);
}

std::string CLomarParser::FreeRobtargetName(const std::string& pattern, int* nextNumber)
{
    return LomarModelSync(*this).FreeRobtargetName(pattern, nextNumber);
}

// Returns the text of a new declaration and queues the finished item for it. The returned line has
// to enter the program unchanged and in the order of the calls, or TakePreparedLine will not match
// it.
std::string CLomarParser::PrepareRobtargetLine(const std::string& indent, const std::string& name,
                                               const CLomarRobtarget& value)
{
    const std::string valueText = value.Format();
    std::string line = indent + CLomar_Robtarget::NewDeclarationText(name, valueText) + ";";
    // Without a declaration nothing is queued, and the line is parsed like any other when it is
    // read.
    if (std::unique_ptr<CLomar_Robtarget> declaration = CLomar_Robtarget::FromNewDeclarationText(name, valueText))
        m_preparedLines.push_back({line, std::move(declaration)});
    return line;
}

// TakePreparedLine looks at the front of the queue only, so an entry whose line never turns up
// would hold back all behind it. Clearing the queue drops such leftovers; their lines can still be
// parsed from their text.
void CLomarParser::DropPreparedLines()
{
    m_preparedLines.clear();
}

std::unique_ptr<CLomar_Robtarget> CLomarParser::TakePreparedLine(const std::string& lineText)
{
    // The comparison is exact, indent and semicolon included. A line that differs leaves the queue
    // as it is.
    if (m_preparedLines.empty() || m_preparedLines.front().text != lineText)
        return nullptr;
    std::unique_ptr<CLomar_Robtarget> declaration = std::move(m_preparedLines.front().declaration);
    m_preparedLines.pop_front();
    return declaration;
}

// Adding a view twice has no effect, so it gets each hint once. The parser keeps the bare pointer
// without owning the view, which therefore has to be removed before it is destroyed.
void CLomarParser::AddView(ILomarView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CLomarParser::RemoveView(ILomarView* view)
{
    std::erase(m_views, view);
}

// ParseOwnLine looks candidates up by the upper-cased first letter, so they must be added under a
// capital.
void CLomarParser::AddInstructionCandidate(char firstLetter, InstructionFactory factory)
{
    // One instruction is made here just to learn its keyword. If the keyword comes from the line
    // itself, an empty one is stored, and the candidate is tried on any line with that first
    // letter.
    const std::string keyword = factory()->GetName();
    m_instructionCandidates[firstLetter].push_back({keyword == CLomar_Instruction::kKeywordFromLine ? std::string() : keyword,
                                                    std::move(factory)});
}

} // namespace kelvane
