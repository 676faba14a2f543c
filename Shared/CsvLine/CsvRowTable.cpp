/*
 * Keeps each row as its raw line and splits it through a short-lived CCsvLine whenever a cell is
 * read, changed or searched. Rows come in through append, which holds them to the first row's
 * field count, or through startEmpty followed by appendEmptyRow. Reading and changing cells also
 * need the opened flag, which startEmpty sets but append does not.
 */
#include "Shared/CsvLine/CsvRowTable.h"

namespace csvline {

namespace {

template <typename Char>
bool isWhiteSpace(Char character)
{
    return character == Char(' ') || character == Char('\t') || character == Char('\r') || character == Char('\n') ||
           character == Char('\v') || character == Char('\f');
}

// Folds A to Z alone, so the result depends on no locale or code page, and accented letters match
// just in the same case.
template <typename Char>
Char foldedAscii(Char character)
{
    return character >= Char('A') && character <= Char('Z') ? Char(character - Char('A') + Char('a')) : character;
}

} // namespace

template <typename Char>
void CsvRowTable<Char>::clear()
{
    m_rows.clear();
    m_columnCount = 0;
}

template <typename Char>
bool CsvRowTable<Char>::append(const String& line)
{
    CCsvLine<Char> row;
    row.SetLine(line);
    const std::int32_t fields = row.CountFields();
    // Having no rows is what marks a line as the first, so after clear or startEmpty the next
    // appended line sets the column count anew.
    if (m_rows.empty())
        m_columnCount = fields;
    else if (fields != m_columnCount)
        return false;
    m_rows.push_back(line);
    return true;
}

template <typename Char>
std::vector<typename CsvRowTable<Char>::String> CsvRowTable<Char>::linesToWrite() const
{
    std::vector<String> lines;
    lines.reserve(m_rows.size());
    const CCsvLine<Char> codec;
    for (const String& row : m_rows) {
        // Reading skips a blank line and trims the others, but keeps what a quoted line holds.
        if (!row.empty() && trimmed(row) == row && unquotedWholeLine(row) == row) {
            lines.push_back(row);
            continue;
        }
        const String quoted = codec.Quote(row);
        // Quote leaves a text without quotes or commas as it is, so a blank or untrimmed row of
        // that kind is enclosed by hand: a blank row becomes "". A row "a,b" that is one quoted
        // field becomes """a,b""", which reading turns back into "a,b".
        lines.push_back(quoted != row ? quoted : Char('"') + row + Char('"'));
    }
    return lines;
}

template <typename Char>
void CsvRowTable<Char>::appendEmptyRow()
{
    // Separators stand between fields, so four columns need three commas; one column or none gives
    // an empty line.
    m_rows.emplace_back(m_columnCount > 1 ? static_cast<std::size_t>(m_columnCount - 1) : 0u, Char(','));
}

template <typename Char>
void CsvRowTable<Char>::startEmpty(std::int32_t columns)
{
    m_rows.clear();
    m_columnCount = columns;
    m_opened = true;
}

template <typename Char>
HRESULT CsvRowTable<Char>::get(std::int32_t column, std::int32_t row, String& text) const
{
    if (!m_opened)
        return E_FAIL;
    // GetField answers a missing field with empty text, so this check is what lets the caller tell
    // a bad index from an empty cell.
    if (column < 0 || column >= m_columnCount || row < 0 || row >= rowCount())
        return DISP_E_BADINDEX;
    CCsvLine<Char> line;
    line.SetLine(m_rows[row]);
    text = line.GetField(column);
    return S_OK;
}

template <typename Char>
HRESULT CsvRowTable<Char>::set(std::int32_t column, std::int32_t row, const String& text)
{
    if (!m_opened)
        return E_FAIL;
    if (column < 0 || row < 0 || row >= rowCount())
        return DISP_E_BADINDEX;
    CCsvLine<Char> line;
    line.SetLine(m_rows[row]);
    if (!line.ReplaceField(column, text))
        return E_FAIL;
    // The change was made in a copy of the row and is lost unless it is stored back. The field
    // count holds, since a new text with a comma goes in quoted.
    m_rows[row] = line.GetLine();
    return S_OK;
}

template <typename Char>
HRESULT CsvRowTable<Char>::findInRow(std::int32_t row, const String& text, bool caseSensitive,
                                     std::int32_t& column) const
{
    if (row < 0 || row >= rowCount())
        return DISP_E_BADINDEX;
    CCsvLine<Char> line;
    line.SetLine(m_rows[row]);
    // Set after the index check, so a bad row leaves the caller's value untouched; the loop then
    // stops at the first match because column is no longer negative.
    column = -1;
    for (std::int32_t candidate = 0; candidate < m_columnCount && column < 0; ++candidate) {
        if (equal(line.GetField(candidate), text, caseSensitive))
            column = candidate;
    }
    return S_OK;
}

template <typename Char>
HRESULT CsvRowTable<Char>::findInColumn(std::int32_t column, const String& text, bool caseSensitive,
                                        std::int32_t& row) const
{
    if (column < 0 || column >= m_columnCount)
        return DISP_E_BADINDEX;
    row = -1;
    CCsvLine<Char> line;
    for (std::int32_t candidate = 0; candidate < rowCount() && row < 0; ++candidate) {
        line.SetLine(m_rows[candidate]);
        if (equal(line.GetField(column), text, caseSensitive))
            row = candidate;
    }
    return S_OK;
}

template <typename Char>
typename CsvRowTable<Char>::String CsvRowTable<Char>::trimmed(const String& line)
{
    std::size_t first = 0;
    std::size_t last = line.size();
    while (first < last && isWhiteSpace(line[first]))
        ++first;
    // last is exclusive and stays at or above first, so a line of nothing but white space ends as
    // an empty one.
    while (last > first && isWhiteSpace(line[last - 1]))
        --last;
    return line.substr(first, last - first);
}

template <typename Char>
typename CsvRowTable<Char>::String CsvRowTable<Char>::unquotedWholeLine(const String& line)
{
    CCsvLine<Char> codec;
    codec.SetLine(line);
    const bool wholeLineQuoted = line.size() >= 2 && line.front() == Char('"') && line.back() == Char('"');
    return wholeLineQuoted && codec.CountFields() == 1 ? codec.Unquote(line) : line;
}

template <typename Char>
bool CsvRowTable<Char>::equal(const String& left, const String& right, bool caseSensitive)
{
    // Folding replaces one character by one, so texts of different length can't match, and the
    // plain comparison returns false for them.
    if (caseSensitive || left.size() != right.size())
        return left == right;
    for (std::size_t index = 0; index < left.size(); ++index) {
        if (foldedAscii(left[index]) != foldedAscii(right[index]))
            return false;
    }
    return true;
}

template class CsvRowTable<char16_t>;
template class CsvRowTable<char>;

} // namespace csvline
