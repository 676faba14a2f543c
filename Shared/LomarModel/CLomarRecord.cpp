/*
 * Writes and reads the bracketed lists that composite values share. Two templates hold the list
 * syntax, and the public methods supply only the step for one element: a component's own virtual
 * method, or a plain number through CLomarNum. Components can be records themselves, so nesting
 * comes from these calls recursing.
 */
#include "Shared/LomarModel/CLomarRecord.h"

#include "Shared/LomarModel/CLomarDataType.h"
#include "Shared/LomarModel/CLomarNum.h"
#include "Shared/LomarModel/CLomarText.h"

namespace kelvane {

namespace {

// The comma goes before every element but the first, so three numbers give [1,2,3] and a count of
// 0 gives [].
template <typename AppendElement>
void AppendList(std::string& text, std::size_t count, AppendElement appendElement)
{
    text += '[';
    for (std::size_t index = 0; index < count; ++index) {
        if (index > 0)
            text += ',';
        appendElement(index);
    }
    text += ']';
}

// The list must have exactly count elements. Work is done on copies of the position, which are
// handed back only behind the closing bracket, so a failed read leaves the caller where it was.
template <typename ReadElement>
bool ReadList(const CLomarText& text, int& line, int& column, std::size_t count, ReadElement readElement)
{
    int readLine = line;
    int readColumn = column;
    if (!CLomarRecord::Expect(text, readLine, readColumn, '['))
        return false;
    for (std::size_t index = 0; index < count; ++index) {
        if (index > 0 && !CLomarRecord::Expect(text, readLine, readColumn, ','))
            return false;
        if (!readElement(index, readLine, readColumn))
            return false;
    }
    if (!CLomarRecord::Expect(text, readLine, readColumn, ']'))
        return false;
    line = readLine;
    column = readColumn;
    return true;
}

} // namespace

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
    AppendList(text, components.size(), [&](std::size_t index) { components[index]->AppendFormat(text); });
}

void CLomarRecord::AppendNumbers(std::string& text, std::span<const double> numbers)
{
    AppendList(text, numbers.size(), [&](std::size_t index) { CLomarNum::AppendValue(text, numbers[index]); });
}

// Components read before a failure keep their new values, so callers that must stay unchanged pass
// temporaries and copy them over on success.
bool CLomarRecord::Read(const CLomarText& text, int& line, int& column, std::span<CLomarDataType* const> components)
{
    return ReadList(text, line, column, components.size(), [&](std::size_t index, int& readLine, int& readColumn) {
        return components[index]->Parse(text, readLine, readColumn);
    });
}

bool CLomarRecord::ReadNumbers(const CLomarText& text, int& line, int& column, std::span<double> numbers)
{
    return ReadList(text, line, column, numbers.size(), [&](std::size_t index, int& readLine, int& readColumn) {
        return CLomarNum::ReadValue(text, readLine, readColumn, numbers[index]);
    });
}

bool CLomarRecord::Expect(const CLomarText& text, int& line, int& column, char expected)
{
    int tokenLine = line;
    int tokenColumn = column;
    const std::string_view token = text.TokenAt(tokenLine, tokenColumn);
    // Brackets do not end a token: in "[[1,2" the first token is "[[1". Therefore only its first
    // character is compared.
    if (token.empty() || token[0] != expected)
        return false;
    line = tokenLine;
    // Moves on by one character and not by the token's length, so that after the first bracket of
    // "[[1" the next read starts at "[1".
    column = tokenColumn + 1;
    return true;
}

} // namespace kelvane
