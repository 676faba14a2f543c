#include "Shared/LomarModel/CLomarRecord.h"

#include "Shared/LomarModel/CLomarDataType.h"
#include "Shared/LomarModel/CLomarText.h"

namespace kelvane {

std::string CLomarRecord::Format(const std::vector<const CLomarDataType*>& components)
{
    std::string text = "[";
    for (const CLomarDataType* component : components) {
        if (text.size() > 1)
            text += ",";
        text += component->Format();
    }
    return text + "]";
}

bool CLomarRecord::Read(const CLomarText& text, int& line, int& column,
                        const std::vector<CLomarDataType*>& components)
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
    const std::string token = text.NextToken(tokenLine, tokenColumn, true);
    if (token.empty() || token[0] != expected)
        return false;
    line = tokenLine;
    column = tokenColumn + 1;
    return true;
}

} // namespace kelvane
