#include "Shared/LomarModel/CLomarRecord.h"

#include "Shared/LomarModel/CLomarDataType.h"
#include "Shared/LomarModel/CLomarText.h"

namespace kelvane {

std::string CLomarRecord::Format(std::span<const CLomarDataType* const> components)
{
    std::string text;
    // Room for a robtarget's numbers in their usual length, so the text is not moved while it grows.
    text.reserve(16 * components.size() + 2);
    Append(text, components);
    return text;
}

void CLomarRecord::Append(std::string& text, std::span<const CLomarDataType* const> components)
{
    text += '[';
    bool first = true;
    for (const CLomarDataType* component : components) {
        if (!first)
            text += ',';
        component->AppendFormat(text);
        first = false;
    }
    text += ']';
}

bool CLomarRecord::Read(const CLomarText& text, int& line, int& column, std::span<CLomarDataType* const> components)
{
    int readLine = line;
    int readColumn = column;
    if (!Expect(text, readLine, readColumn, '['))
        return false;
    bool first = true;
    for (CLomarDataType* component : components) {
        if (!first && !Expect(text, readLine, readColumn, ','))
            return false;
        if (!component->Parse(text, readLine, readColumn))
            return false;
        first = false;
    }
    if (!Expect(text, readLine, readColumn, ']'))
        return false;
    line = readLine;
    column = readColumn;
    return true;
}

bool CLomarRecord::Expect(const CLomarText& text, int& line, int& column, char expected)
{
    int tokenLine = line;
    int tokenColumn = column;
    const std::string_view token = text.TokenAt(tokenLine, tokenColumn);
    if (token.empty() || token[0] != expected)
        return false;
    line = tokenLine;
    column = tokenColumn + 1;
    return true;
}

} // namespace kelvane
