/*
 * Translates between the text in the line editor and the brush tables edited in memory. Loading
 * parses all lines, wraps each brushdata array in a working table and groups the tables by alias;
 * storing writes the active group's declarations and configuration lines back. A table's
 * configuration is expected on the line directly above its declaration, and both directions rely
 * on that. The line numbers held by the parsed items are the link to the text, so an inserted line
 * has to be reported to the parser. The active group, channel count and channel maxima are set
 * from outside and shape what is written.
 */
#include "Components/Controls/TorvoBrushEditor/core/CBrushFileText.h"

#include "Components/Controls/TorvoBrushEditor/core/BrushConfigKeys.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushProgramParser.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushTableSet.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"
#include "Components/Text/TorvoEditorSimulator/TorvoEditorSimulatorInterfaces.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>

namespace torvobrush {

namespace {

const std::string kConfigMarker = "Brushtable CFG:";
const std::string kBrushDataType = "BrushData";
const std::string kMainRoutine = "Main";
const std::string kUseBrushTab = "UseBrushTab";

// The counterpart of the parser's GetLine: the model works in ANSI text, the line editor in
// UTF-16.
BSTR LineText(const std::string& line)
{
    return BSTR(platform::CodePage::ansiToUtf16(line));
}

// A table's configuration is a comment line of its own that opens with the marker; the marker anywhere else (in
// the comment after a MODULE line, say) is some other line the store must not overwrite.
bool IsConfigLine(const std::string& line)
{
    // "  ! Brushtable CFG: Alias=[T]" passes, with the bang at 2 and the marker at 4. A line whose
    // first visible character is not the bang fails at once.
    const std::size_t bang = line.find_first_not_of(" \t");
    if (bang == std::string::npos || line[bang] != '!')
        return false;
    const std::size_t text = line.find_first_not_of(" \t", bang + 1);
    return text != std::string::npos && line.compare(text, kConfigMarker.size(), kConfigMarker) == 0;
}

} // namespace

CBrushFileText::CBrushFileText(CBrushProgramParser& parser, CBrushTableSet& tables) : m_parser(parser), m_tables(tables)
{
}

TORVOEDITORSIMULATORLib::ITorvoEditorSimulator* CBrushFileText::Simulator() const
{
    return m_parser.GetSimulator();
}

int CBrushFileText::LoadTables()
{
    // The working tables point into the model, which the parse rebuilds.
    m_tables.RemoveAll();
    m_groups.clear();
    m_parser.ParseAll(kelvane::HintOrigin::document);
    const std::vector<CLomar_BrushDataArray*> items = CollectBrushTables();
    for (CLomar_BrushDataArray* item : items) {
        CBrushTable* table = m_tables.AddTable(item, GetConfigLine(*item));
        const std::string alias = table->GetAlias();
        // Tables sharing an alias form one group, and a table without an alias goes into a group
        // under its own name. The count returned below is of tables, not of groups.
        AddToGroup(alias.empty() ? item->GetName() : alias, item->GetName());
    }
    return static_cast<int>(items.size());
}

// The pointers belong to the parser's program and are good until the next parse rebuilds it.
std::vector<CLomar_BrushDataArray*> CBrushFileText::CollectBrushTables() const
{
    std::vector<CLomar_BrushDataArray*> items;
    const kelvane::CLomar_Program& program = m_parser.GetProgram();
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const kelvane::CLomar_Module* module = program.GetModuleAt(moduleIndex);
        for (int dataIndex = 0; dataIndex < module->GetDataCount(); ++dataIndex) {
            kelvane::CLomar_Data* data = module->GetDataAt(dataIndex);
            // The type tag makes the static_cast below valid; the type name then keeps out arrays
            // of other data types.
            if (data->GetType() == CLomar_BrushDataArray::kType
                && kvtext::AsciiText::EqualNoCase(data->GetTypeName(), kBrushDataType))
                items.push_back(static_cast<CLomar_BrushDataArray*>(data));
        }
    }
    return items;
}

std::string CBrushFileText::GetConfigLine(const CLomar_BrushDataArray& item) const
{
    // A line above that is not a configuration line counts as no configuration, so the table loads
    // without alias or comments.
    const std::string above = item.GetLine() > 0 ? m_parser.GetLine(item.GetLine() - 1) : std::string();
    return IsConfigLine(above) ? above : std::string();
}

void CBrushFileText::ReadChannelMaxima(const std::string& configLine, ChannelMaxima& maxima)
{
    // Without a configuration line the caller's maxima stay as they are; with one, all five
    // entries are overwritten.
    if (!IsConfigLine(configLine))
        return;
    for (int channel = 0; channel < kMaxChannels; ++channel) {
        const std::string text = BrushConfigKeys::ValueBetween(configLine, BrushConfigKeys::Key("ChannelMax", channel), "]", "");
        double value = kDefaultChannelMax;
        // A missing key arrives here as empty text and takes the same way to the default as an
        // unreadable number.
        if (!platform::NumberText::parseDouble(text, value))
            value = kDefaultChannelMax;
        maxima[static_cast<std::size_t>(channel)] = value;
    }
}

int CBrushFileText::GetApplicatorNumber(const std::string& tableName)
{
    // The lowest number wins, not the leftmost match: "BA3_A1" gives 1.
    for (int applicator = 1; applicator <= 4; ++applicator)
        if (tableName.find("A" + std::to_string(applicator)) != std::string::npos)
            return applicator;
    return 0;
}

std::string CBrushFileText::WriteBrushtableConfigLine(const std::string& alias) const
{
    // The indent, bang and marker have the form IsConfigLine looks for, so the line is recognised
    // at the next load.
    std::string line = "  ! " + kConfigMarker + " Alias=[" + alias + "] ";
    for (int channel = 0; channel < m_channelCount && channel < kMaxChannels; ++channel)
        line += BrushConfigKeys::Key("ChannelMax", channel)
            + CLomarBrushData::FormatValue(m_maxima[static_cast<std::size_t>(channel)]) + "] ";
    // The comments must come last, because the table replaces everything from its first comment
    // key to the end of its configuration text. The call also refreshes that text in the shown
    // table, although this method is const.
    if (CBrushTable* shown = m_tables.GetCurrentTable()) {
        const int brushes = shown->GetItem() ? shown->GetItem()->GetRecordCount() : 0;
        line += shown->GetCommentItems(brushes);
    }
    return line;
}

// Brushes count from 1 and channels from 0. Table T with 2 brushes and 3 channels, fresh, gives "
// PERS brushdata T{2}:=[[0.0,0.0,0.0],[0.0,0.0,0.0]];". When not fresh, the values are those of
// the table set's current table, whatever name is passed.
std::string CBrushFileText::WriteBrushdataDeclaration(const std::string& tableName, int brushCount,
                                                      int channelCount, bool fresh) const
{
    std::string line = "  PERS brushdata " + tableName + "{" + std::to_string(brushCount) + "}:=[";
    for (int brush = 1; brush <= brushCount; ++brush) {
        line += brush > 1 ? ",[" : "[";
        for (int channel = 0; channel < channelCount; ++channel) {
            if (channel > 0)
                line += ",";
            line += fresh ? "0.0" : CLomarBrushData::FormatValue(m_tables.GetCurrentValue(brush, channel));
        }
        line += "]";
    }
    return line + "];";
}

std::string CBrushFileText::StoredDeclarationLine(CLomar_BrushDataArray& item)
{
    return "  " + item.Format() + ";";
}

bool CBrushFileText::WriteDeclarationLine(CLomar_BrushDataArray& item) const
{
    return Simulator() && Simulator()->SetLine(item.GetLine(), LineText(StoredDeclarationLine(item))) == S_OK;
}

bool CBrushFileText::AddLine(const std::string& line) const
{
    return Simulator() && Simulator()->AddLine(LineText(line)) == S_OK;
}

// For a table named TA2 the instruction becomes "UseBrushTab TA2\App:=2;". The table's name also
// serves as its alias, so a later load puts it into a group of that name.
bool CBrushFileText::GenerateBrushProgram(const std::string& tableName, int brushCount)
{
    const int applicator = GetApplicatorNumber(tableName);
    const std::string use = applicator > 0
        ? "    UseBrushTab " + tableName + "\\App:=" + std::to_string(applicator) + ";"
        : "    UseBrushTab " + tableName + ";";
    const std::vector<std::string> lines = {
        "MODULE %Filename%",
        WriteBrushtableConfigLine(tableName),
        WriteBrushdataDeclaration(tableName, brushCount, m_channelCount, false),
        "",
        "  PROC Main()",
        use,
        "  ENDPROC",
        "ENDMODULE"};
    // Stops at the first line refused; the lines added before it stay in the text.
    for (const std::string& line : lines)
        if (!AddLine(line))
            return false;
    return true;
}

const CBrushTableGroup* CBrushFileText::FindGroup(const std::string& name) const
{
    for (const CBrushTableGroup& group : m_groups)
        if (group.m_strName == name)
            return &group;
    return nullptr;
}

void CBrushFileText::AddToGroup(const std::string& groupName, const std::string& tableName)
{
    for (CBrushTableGroup& group : m_groups)
        if (group.m_strName == groupName) {
            std::vector<std::string>& names = group.m_tableNames;
            // Keeps the names sorted within a group, while the groups themselves stay in order of
            // appearance. StoreBrushTables writes the tables in this sorted order.
            names.insert(std::lower_bound(names.begin(), names.end(), tableName), tableName);
            return;
        }
    m_groups.push_back(CBrushTableGroup{groupName, {tableName}});
}

bool CBrushFileText::StoreBrushTables()
{
    // No lines is also the answer for a missing simulator, so the calls through Simulator() below
    // have one to work on. Nothing to store counts as success, as does an unknown active group.
    if (m_parser.GetLineCount() == 0)
        return true;
    const CBrushTableGroup* group = FindGroup(m_activeGroup);
    if (!group)
        return true;
    Simulator()->BeginBlockOperation();
    bool complete = true;
    for (const std::string& tableName : group->m_tableNames)
        if (!StoreTable(tableName)) {
            complete = false;
            // Leaves the loop rather than the method, so that the undo block opened above is
            // closed on failure too.
            break;
        }
    Simulator()->EndBlockOperation();
    return complete;
}

// The model holds brush tables only; a table named like any other declaration would make the module declare
// the name twice, so every declaration line of the text counts, read by the plain declaration syntax (an
// array's name carries its size in braces).
bool CBrushFileText::HasDeclaration(const std::string& name) const
{
    CLomar_BrushDataArray declaration;
    for (int line = 0; line < m_parser.GetLineCount(); ++line) {
        // The qualified call picks the base class's parse, which reads a declaration of any type,
        // instead of the brush array's own.
        if (declaration.kelvane::CLomar_Data::ParseString(m_parser.GetLine(line)) != 0)
            continue;
        const std::string& declared = declaration.GetName();
        // "T{4}" is compared as "T". Without a brace, find gives npos and substr keeps the whole
        // name.
        if (kvtext::AsciiText::EqualNoCase(declared.substr(0, declared.find('{')), name))
            return true;
    }
    return false;
}

int CBrushFileText::GetLastUseBrushTabLineOfMain() const
{
    const kelvane::CLomar_Program& program = m_parser.GetProgram();
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const kelvane::CLomar_Module* module = program.GetModuleAt(moduleIndex);
        for (int routineIndex = 0; routineIndex < module->GetRoutineCount(); ++routineIndex) {
            const kelvane::CLomar_Routine* routine = module->GetRoutineAt(routineIndex);
            const kelvane::CLomar_Item& named = *routine;
            if (!kvtext::AsciiText::EqualNoCase(named.GetName(), kMainRoutine))
                continue;
            // The first routine named Main decides: if it has no such instruction the answer is
            // -1, and later modules are not searched. Instructions are indexed from 0, hence uses
            // - 1.
            const int uses = routine->CountInstructionsNamed(kUseBrushTab);
            return uses > 0 ? routine->FindInstruction(uses - 1, kUseBrushTab)->GetLine() : -1;
        }
    }
    return -1;
}

int CBrushFileText::GetLineAfterModuleHeader() const
{
    const kelvane::CLomar_Program& program = m_parser.GetProgram();
    return program.GetModuleCount() > 0 ? program.GetModuleAt(0)->GetFirstLine() + 1 : 0;
}

CLomar_BrushDataArray* CBrushFileText::FindBrushTable(const std::string& tableName) const
{
    // Names are compared exactly here, case included, unlike in HasDeclaration; of equal names the
    // first in module order is returned.
    for (CLomar_BrushDataArray* item : CollectBrushTables())
        if (item->GetName() == tableName)
            return item;
    return nullptr;
}

bool CBrushFileText::StoreTable(const std::string& tableName)
{
    CLomar_BrushDataArray* item = FindBrushTable(tableName);
    if (!item || item->GetLine() <= 0)
        return false;
    const int line = item->GetLine();
    // Read before anything is written, since it decides between overwriting a configuration line
    // and inserting one.
    const std::string above = m_parser.GetLine(line - 1);
    // A table of no brushes has no declaration the language reads back; its own line stays as it was read.
    if (item->GetRecordCount() > 0)
        Simulator()->SetLine(line, LineText(StoredDeclarationLine(*item)));
    const std::string configLine = WriteBrushtableConfigLine(m_activeGroup);
    if (IsConfigLine(above)) {
        Simulator()->SetLine(line - 1, LineText(configLine));
        return true;
    }
    Simulator()->InsertLine(line, LineText(configLine));
    m_parser.ShiftLines(line, 1, kelvane::HintOrigin::document);
    return true;
}

} // namespace torvobrush
