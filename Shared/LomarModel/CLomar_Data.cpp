/*
 * Splits a declaration line into its local flag, storage word, type, name, value text and trailing
 * text, and builds the line again from these parts. ParseString moves one position through the
 * line with successive ReadTokenView calls, so the order of the calls is the order of the grammar.
 * ParseTypedString adds the type check and the reading of the value for the typed classes. Format
 * calls UpdateValueText before it writes, so a derived class can renew the text from its own
 * value.
 */
#include "Shared/LomarModel/CLomar_Data.h"

#include "Shared/LomarModel/CLomarDataType.h"
#include "Shared/LomarModel/CLomarParameters.h"
#include "Shared/LomarModel/LomarKeywordLine.h"
#include "Shared/ProgramText/AsciiText.h"

#include <array>
#include <utility>

namespace kelvane {

namespace {

// "VAR x" is the shortest declaration.
constexpr std::size_t kShortestDeclaration = 5;
const std::array<std::string, 3> kStorageWords = {"VAR", "PERS", "CONST"};
const std::string kLocal = "LOCAL";

bool IsStorageWord(std::string_view word)
{
    for (const std::string& storage : kStorageWords)
        if (kvtext::AsciiText::EqualNoCase(word, storage))
            return true;
    return false;
}

// LOCAL counts only as the first word: a name such as pLocal1 must not make a declaration local.
std::size_t SkipLeadingLocal(std::string_view line, bool& local)
{
    // A blank or tab must follow the word: "LOCALVAR" is not local, while "LOCAL VAR num x" sets
    // the flag and reading goes on at position 6.
    local = line.size() > kLocal.size() && kvtext::AsciiText::EqualNoCase(line.substr(0, kLocal.size()), kLocal)
        && kvtext::AsciiText::IsBlankOrTab(line[kLocal.size()]);
    return local ? LomarKeywordLine::SkipBlanksAndTabs(line, kLocal.size()) : 0;
}

// One word of a declaration where it stands in the line; see ReadToken.
std::string_view ReadTokenView(std::string_view line, std::size_t& position)
{
    int depth = 0;
    const std::size_t start = position;
    for (; position < line.size(); ++position) {
        const char character = line[position];
        if (character == '[')
            ++depth;
        else if (character == ']')
            --depth;
        else if (depth == 0 && (character == ' ' || character == ':' || character == ';' || character == '='))
            break;
    }
    const std::string_view token = line.substr(start, position - start);
    // The ";" is not skipped: in "VAR num x;" the position stays on it after the name, which is
    // how ParseString sees that there is no value. In "VAR num x:=5;" it moves from 9 past ":=" to
    // the 5 at 11.
    while (position < line.size() && (line[position] == ' ' || line[position] == ':' || line[position] == '='))
        ++position;
    return token;
}

} // namespace

CLomar_Data::CLomar_Data(int type) : CLomar_IndexedItem(type)
{
}

std::string CLomar_Data::ReadToken(const std::string& line, std::size_t& position)
{
    return std::string(ReadTokenView(line, position));
}

int CLomar_Data::ParseString(const std::string& rawLine)
{
    std::size_t textStart = 0;
    while (textStart < rawLine.size() && kvtext::AsciiText::IsWhiteSpace(rawLine[textStart]))
        ++textStart;
    const std::string_view line = std::string_view(rawLine).substr(textStart);
    if (line.size() < kShortestDeclaration)
        return -1;
    const std::size_t comment = line.find('!');
    bool local = false;
    std::size_t position = SkipLeadingLocal(line, local);
    const std::string_view storage = ReadTokenView(line, position);
    if ((comment != std::string::npos && comment < position) || !IsStorageWord(storage))
        return -1;
    const std::string_view typeName = ReadTokenView(line, position);
    const std::string_view name = ReadTokenView(line, position);
    const std::string_view valueText =
        position < line.size() && line[position] != ';' ? ReadTokenView(line, position) : std::string_view();
    // The item changes only from here on, so a line rejected above leaves its old parts in place.
    m_local = local;
    // Fresh strings of the texts' own sizes: assigned into the old ones, a text a little longer than those hold
    // takes twice the room.
    m_storage = std::string(storage);
    m_typeName = std::string(typeName);
    SetName(std::string(name));
    m_valueText = std::string(valueText);
    // The search starts behind the value. For "VAR num x:=5; !note" the trailing text is " !note"
    // with its blank, which FormatStatement puts back after the ";".
    const std::size_t statementEnd = CLomarParameters::StatementEnd(line, position);
    m_trailing = statementEnd == std::string::npos ? std::string() : std::string(line.substr(statementEnd + 1));
    return 0;
}

int CLomar_Data::ParseTypedString(const std::string& line, CLomarDataType& value)
{
    // The qualified call bypasses the virtual override, since an override that calls this method
    // would otherwise recurse. Unlike the plain parse, a declaration without a value is refused,
    // though the item already holds the new parts by then.
    if (CLomar_Data::ParseString(line) != 0 || !kvtext::AsciiText::EqualNoCase(m_typeName, value.GetTypeName())
        || m_valueText.empty())
        return -1;
    if (!value.ParseText(m_valueText))
        return -1;
    value.SetName(GetName());
    return 0;
}

std::string CLomar_Data::Format()
{
    UpdateValueText();
    std::string line = m_local ? "LOCAL " : "";
    line += m_storage + " " + m_typeName + " " + GetName();
    if (!m_valueText.empty())
        line += ":=" + m_valueText;
    return line;
}

std::string CLomar_Data::FormatStatement()
{
    return Format() + ";" + m_trailing;
}

} // namespace kelvane
