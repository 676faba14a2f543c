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

constexpr std::string_view kModuleLetters = "ME";
constexpr std::string_view kRoutineLetters = "PTIEFL";
constexpr std::string_view kDeclarationLetters = "LPCV";
constexpr std::string_view kRobtargetType = "robtarget";
constexpr std::string_view kModuleKeyword = "MODULE";
// What the parse of the whole text knows of a line it has read.
constexpr std::uint8_t kLineRead = 1;
constexpr std::uint8_t kLineMayBeBlock = 2;
constexpr std::uint8_t kLineIsModuleHeader = 4;

bool OneOf(char letter, std::string_view letters)
{
    return letters.find(letter) != std::string_view::npos;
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
    const int lineCount = GetLineCount();
    BeginWaitCursor();
    ShowProgress(kProgressStart);
    std::vector<bool> blockLines(static_cast<std::size_t>(std::max(lineCount, 0)));
    m_lineFacts.assign(blockLines.size(), 0);
    for (int line = 0; line < lineCount; ++line) {
        ShowProgress(line * 100 / lineCount);
        std::uint8_t& facts = m_lineFacts[static_cast<std::size_t>(line)];
        if ((facts & kLineRead) == 0)
            facts = LineFactsOf(GetLine(line));
        blockLines[static_cast<std::size_t>(line)] = (facts & kLineMayBeBlock) != 0;
        if ((facts & kLineIsModuleHeader) == 0)
            continue;
        // The outer loop looks at every line once more, also those of a module just built.
        if (std::unique_ptr<CLomar_Module> module = BuildModule(line, lineCount))
            m_program.AddModule(std::move(module));
    }
    std::vector<std::uint8_t>().swap(m_lineFacts);
    m_blockLines.Reset(std::move(blockLines));
    ShowProgress(kProgressEnd);
    EndWaitCursor();
    NotifyItem(CHint::kSyncAll, origin, nullptr, "");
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
    m_modelActive = active;
    if (active) {
        ParseAll(HintOrigin::model);
        return;
    }
    m_program.RemoveAll();
    NotifyItem(CHint::kSyncStopped, HintOrigin::model, nullptr, "");
}

std::unique_ptr<CLomar_Item> CLomarParser::ParseLine(const std::string& lineText, int lineIndex)
{
    const std::size_t first = lineText.find_first_not_of(" \t");
    if (first == std::string::npos)
        return nullptr;
    const char letter = kvtext::AsciiText::Upper(std::string_view(lineText).substr(first, 1)).front();
    if (std::unique_ptr<CLomar_Item> instruction = ParseInstruction(letter, lineText)) {
        instruction->SetLine(lineIndex);
        return instruction;
    }
    if (kvtext::AsciiText::FindNoCase(lineText, kRobtargetType) != std::string::npos) {
        if (std::unique_ptr<CLomar_Robtarget> prepared = TakePreparedLine(lineText)) {
            prepared->SetLine(lineIndex);
            return prepared;
        }
        if (std::unique_ptr<CLomar_Item> robtarget = Claim(std::make_unique<CLomar_Robtarget>(), lineText, lineIndex))
            return robtarget;
    }
    if (std::unique_ptr<CLomar_Item> block = ParseBlockLine(letter, lineText, lineIndex))
        return block;
    if (std::unique_ptr<CLomar_Item> declaration = ParseDeclaration(letter, lineText)) {
        declaration->SetLine(lineIndex);
        return declaration;
    }
    return nullptr;
}

std::unique_ptr<CLomar_Item> CLomarParser::ParseInstruction(char firstLetter, const std::string& lineText)
{
    const auto candidates = m_instructionCandidates.find(firstLetter);
    if (candidates == m_instructionCandidates.end())
        return nullptr;
    for (const InstructionCandidate& entry : candidates->second) {
        if (!entry.keyword.empty() && kvtext::AsciiText::FindNoCase(lineText, entry.keyword) == std::string::npos)
            continue;
        std::unique_ptr<CLomar_Instruction> candidate = entry.factory();
        if (candidate->ParseString(lineText) == LomarParseResult::kRead)
            return candidate;
    }
    return nullptr;
}

std::unique_ptr<CLomar_Item> CLomarParser::ParseBlockLine(char firstLetter, const std::string& lineText, int lineIndex)
{
    // IF, ELSE, FOR and their ends share first letters with the block keywords: a line without any of these
    // is turned away before a module and a routine are made to try it.
    if (!LomarBlockLines::MayBeBlockLine(lineText))
        return nullptr;
    if (OneOf(firstLetter, kModuleLetters)) {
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

std::unique_ptr<CLomar_Item> CLomarParser::ParseDeclaration(char firstLetter, const std::string& lineText)
{
    if (!OneOf(firstLetter, kDeclarationLetters))
        return nullptr;
    // Each class is made only for a line that holds its type name.
    const std::pair<std::string_view, std::function<std::unique_ptr<CLomar_Data>()>> candidates[] = {
        {"wobjdata", [] { return std::make_unique<CLomar_WObj>(); }},
        {"tooldata", [] { return std::make_unique<CLomar_ToolData>(); }},
        {"eventdata", [] { return std::make_unique<CLomar_EventData>(); }},
        {"beaddata", [this] { return std::make_unique<CLomar_BeadData>(m_beadDataServer, m_trace); }}};
    for (const auto& [typeName, make] : candidates) {
        if (kvtext::AsciiText::FindNoCase(lineText, typeName) == std::string::npos)
            continue;
        if (std::unique_ptr<CLomar_Data> candidate = make(); candidate->ParseString(lineText) == LomarParseResult::kRead)
            return candidate;
    }
    return nullptr;
}

std::unique_ptr<CLomar_Module> CLomarParser::BuildModule(int headerLine, int limitLine)
{
    auto module = std::make_unique<CLomar_Module>();
    if (module->ParseHeader(GetLine(headerLine)) != 0)
        return nullptr;
    module->SetRange(headerLine, -1);
    const int lineCount = GetLineCount();
    for (int line = headerLine + 1; line < lineCount && line <= limitLine; ++line) {
        const std::string lineText = ReadLine(line);
        if (IsModuleEndLine(lineText) == 0) {
            module->SetRange(headerLine, line);
            return module;
        }
        std::unique_ptr<CLomar_Item> item = ParseLine(lineText, line);
        if (!item)
            continue;
        if (item->GetType() == LomarItemType::kModule)
            return nullptr;
        if (item->GetType() == LomarItemType::kRoutine) {
            if (std::unique_ptr<CLomar_Routine> routine = BuildRoutine(line, limitLine)) {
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
    if (routine->ParseHeader(GetLine(headerLine)) != 0)
        return nullptr;
    routine->SetRange(headerLine, -1);
    const int lineCount = GetLineCount();
    for (int line = headerLine + 1; line < lineCount && line <= limitLine; ++line) {
        const std::string lineText = ReadLine(line);
        if (routine->IsEndLine(lineText) == 0) {
            routine->SetRange(headerLine, line);
            return routine;
        }
        std::unique_ptr<CLomar_Item> item = ParseLine(lineText, line);
        if (!item)
            continue;
        if (LomarItemType::IsBlock(item->GetType()))
            return nullptr;
        if (!LomarItemType::IsInstruction(item->GetType()))
            continue;
        std::unique_ptr<CLomar_Move> move = LomarItemType::IsMove(item->GetType()) ? TakeAs<CLomar_Move>(item) : nullptr;
        if (move)
            routine->AddMove(std::move(move));
        else if (std::unique_ptr<CLomar_Instruction> instruction = TakeAs<CLomar_Instruction>(item))
            routine->AddInstruction(std::move(instruction));
    }
    return nullptr;
}

std::string CLomarParser::ReadLine(int line)
{
    std::string lineText = GetLine(line);
    if (static_cast<std::size_t>(line) < m_lineFacts.size())
        m_lineFacts[static_cast<std::size_t>(line)] = LineFactsOf(lineText);
    return lineText;
}

std::uint8_t CLomarParser::LineFactsOf(const std::string& lineText) const
{
    // "MODULE" is a block word: a line without any cannot be a module's header.
    if (!LomarBlockLines::MayBeBlockLine(lineText))
        return kLineRead;
    return static_cast<std::uint8_t>(kLineRead | kLineMayBeBlock | (IsModuleHeader(lineText) ? kLineIsModuleHeader : 0));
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

bool CLomarParser::IsAnyRoutineEnd(const std::string& lineText) const
{
    const CLomar_Routine scratch;
    return scratch.IsEndLine(lineText) == 0;
}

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

std::string CLomarParser::PrepareRobtargetLine(const std::string& indent, const std::string& name,
                                               const CLomarRobtarget& value)
{
    const std::string valueText = value.Format();
    std::string line = indent + CLomar_Robtarget::NewDeclarationText(name, valueText) + ";";
    if (std::unique_ptr<CLomar_Robtarget> declaration = CLomar_Robtarget::FromNewDeclarationText(name, valueText))
        m_preparedLines.push_back({line, std::move(declaration)});
    return line;
}

void CLomarParser::DropPreparedLines()
{
    m_preparedLines.clear();
}

std::unique_ptr<CLomar_Robtarget> CLomarParser::TakePreparedLine(const std::string& lineText)
{
    if (m_preparedLines.empty() || m_preparedLines.front().text != lineText)
        return nullptr;
    std::unique_ptr<CLomar_Robtarget> declaration = std::move(m_preparedLines.front().declaration);
    m_preparedLines.pop_front();
    return declaration;
}

void CLomarParser::AddView(ILomarView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CLomarParser::RemoveView(ILomarView* view)
{
    std::erase(m_views, view);
}

void CLomarParser::AddInstructionCandidate(char firstLetter, InstructionFactory factory)
{
    const std::string keyword = factory()->GetName();
    m_instructionCandidates[firstLetter].push_back({keyword == CLomar_Instruction::kKeywordFromLine ? std::string() : keyword,
                                                    std::move(factory)});
}

} // namespace kelvane
