/*
 * Reads a brushdata array declaration into one record per brush and writes it back. ParseString
 * lets the base split the line, takes the count out of the name, then has ReadRecords cut the
 * value text into pieces that AppendRecord parses. Between calls the name is kept without its
 * count, and Format adds the count just for the base's formatting. The declared count must equal
 * the number of records read, otherwise the records are dropped.
 */
#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"

#include "Platform/Text/NumberText.h"
#include "Shared/LomarModel/CLomarText.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/ProgramText/AsciiText.h"

namespace torvobrush {

namespace {

constexpr int kNoCount = -1;

int ReadCountInBraces(const std::string& name)
{
    const std::size_t open = name.find('{');
    // The closing brace is searched from the opening one, so a "}" before "{" does not count;
    // without "{" the missing position is carried on to the test below.
    const std::size_t close = open == std::string::npos ? open : name.find('}', open);
    int count = kNoCount;
    if (close == std::string::npos
        || !platform::NumberText::parseInt(std::string_view(name).substr(open + 1, close - open - 1), count))
        return kNoCount;
    return count;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Blank text must leave here, because the length below needs a character that is not white
    // space.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

CLomar_BrushDataArray::CLomar_BrushDataArray() : CLomar_Data(kelvane::LomarItemType::kData)
{
    SetType(kType);
}

int CLomar_BrushDataArray::ParseString(const std::string& line)
{
    RemoveAllElements();
    // The type name is compared without regard to case, so "PERS BRUSHDATA" reads too.
    if (CLomar_Data::ParseString(line) != 0 || !kvtext::AsciiText::EqualNoCase(GetTypeName(), "BrushData"))
        return -1;
    const std::string name = GetName();
    if (name.find('{') == std::string::npos)
        return -1;
    const int count = ReadCountInBraces(name);
    if (count == kNoCount)
        return -1;
    m_elementCount = count;
    // Drops the count from the name, "bd1{2}" becoming "bd1", so that lookups by name match and
    // Format does not write the count twice.
    SetName(name.substr(0, name.find('{')));
    // Any other name would be written back into a declaration that no longer reads.
    if (!kvtext::AsciiText::IsIdentifier(GetName()))
        return -1;
    StoreValueText(Trimmed(GetValueText()));
    // ReadRecords may have added some records before it failed or the count differed, so they are
    // removed. With a count of 0 the value text "[" passes, having no records, while "[]" fails on
    // its empty record text.
    if (!ReadRecords(GetValueText()) || GetRecordCount() != m_elementCount) {
        RemoveAllElements();
        return -1;
    }
    return 0;
}

bool CLomar_BrushDataArray::ReadRecords(const std::string& valueText)
{
    if (valueText.empty() || valueText.front() != '[')
        return false;
    // The outer bracket is already counted, so depth 1 lies between records and depth 2 inside
    // one. For "[[1,2],[3,4]]" the comma at depth 1 closes "[1,2]" and the last bracket, reaching
    // depth 0, closes "[3,4]".
    int depth = 1;
    std::string recordText;
    for (std::size_t position = 1; position < valueText.size(); ++position) {
        const char character = valueText[position];
        if (character == '[')
            ++depth;
        else if (character == ']')
            --depth;
        if (depth < 0)
            return false;
        // A record's own "]" has already lowered the depth to 1 and still belongs to the record.
        // Other characters at depth 1, such as the space after a comma, fall through both branches
        // and are dropped.
        if (depth > 1 || (depth == 1 && character == ']'))
            recordText += character;
        else if (character == ',' || character == ']') {
            if (!AppendRecord(recordText))
                return false;
            recordText.clear();
        }
    }
    return true;
}

bool CLomar_BrushDataArray::AppendRecord(const std::string& recordText)
{
    // Two commas in a row, or a comma after the last bracket, arrive here as empty text.
    if (recordText.empty())
        return false;
    kelvane::CLomarText text;
    text.Add(recordText);
    int line = 0;
    int column = 0;
    auto record = std::make_unique<CLomarBrushData>();
    if (!record->Parse(text, line, column))
        return false;
    m_elements.push_back(std::move(record));
    return true;
}

void CLomar_BrushDataArray::UpdateValueText()
{
    std::string text = "[";
    for (std::size_t index = 0; index < m_elements.size(); ++index) {
        if (index > 0)
            text += ",";
        text += m_elements[index]->Format();
    }
    StoreValueText(text + "]");
}

std::string CLomar_BrushDataArray::Format()
{
    const std::string name = GetName();
    // The base writes the item's name, so the count is put into it for this one call and the plain
    // name is restored afterwards.
    SetName(name + "{" + std::to_string(m_elementCount) + "}");
    const std::string line = CLomar_Data::Format();
    SetName(name);
    return line;
}

CLomarBrushData* CLomar_BrushDataArray::GetElement(int brush)
{
    if (brush < 1 || brush > GetRecordCount())
        return nullptr;
    return m_elements[static_cast<std::size_t>(brush - 1)].get();
}

int CLomar_BrushDataArray::GetChannelCount() const
{
    // Reading does not compare the records' channel counts, so the first one answers for the
    // table.
    return m_elements.empty() ? 0 : m_elements.front()->GetChannels().GetInt();
}

void CLomar_BrushDataArray::SetElementValues(int index, double v1, double v2, double v3, double v4, double v5)
{
    // GetElement counts brushes from 1, so index 1 reaches brush 2.
    CLomarBrushData* record = GetElement(index + 1);
    if (!record)
        return;
    record->SetValues(kelvane::CLomarNum(v1), kelvane::CLomarNum(v2), kelvane::CLomarNum(v3),
                      kelvane::CLomarNum(v4), kelvane::CLomarNum(v5));
}

} // namespace torvobrush
