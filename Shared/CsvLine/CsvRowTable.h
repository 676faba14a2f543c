#pragma once
// The table of the table-file servers: one line of text per row, every row with the same number of fields,
// cells read and changed through CCsvLine. Rows and columns are numbered from 0.

#include "Shared/CsvLine/CCsvLine.h"

#include "Platform/Com/HResult.h"

#include <string>
#include <vector>

namespace csvline {

template <typename Char>
class CsvRowTable {
public:
    using String = std::basic_string<Char>;

    bool isOpened() const { return m_opened; }
    void setOpened(bool opened) { m_opened = opened; }
    std::int32_t rowCount() const { return static_cast<std::int32_t>(m_rows.size()); }
    std::int32_t columnCount() const { return m_columnCount; }
    const std::vector<String>& rows() const { return m_rows; }
    // The rows as a file that trims and unquotes its lines on reading must hold them to read them back
    // unchanged: a row that reading would unquote as a whole or trim is quoted once more, a blank row is quoted.
    std::vector<String> linesToWrite() const;

    // No rows, both counts 0; the opened flag stays.
    void clear();
    // The first row sets the column count; false and nothing appended for a row of another length.
    bool append(const String& line);
    // A row of column-count empty fields.
    void appendEmptyRow();
    void startEmpty(std::int32_t columns);

    // E_FAIL when not opened, DISP_E_BADINDEX for a row or column outside the table.
    HRESULT get(std::int32_t column, std::int32_t row, String& text) const;
    // E_FAIL when not opened or when the row has no such field; DISP_E_BADINDEX for a negative index or a
    // row outside the table.
    HRESULT set(std::int32_t column, std::int32_t row, const String& text);
    // The first equal cell's column or row, or -1; DISP_E_BADINDEX for a row or column outside the table.
    HRESULT findInRow(std::int32_t row, const String& text, bool caseSensitive, std::int32_t& column) const;
    HRESULT findInColumn(std::int32_t column, const String& text, bool caseSensitive, std::int32_t& row) const;

    // White space removed at both ends.
    static String trimmed(const String& line);
    // A line written as one quoted field ("Name,Workpieces") becomes a plain line before it is split. A line
    // of several fields is left alone, even when its first and last fields are quoted ("a,b","c,d").
    static String unquotedWholeLine(const String& line);
    // Compares whole texts; without case sensitivity ASCII letters match in either case.
    static bool equal(const String& left, const String& right, bool caseSensitive);

private:
    bool m_opened = false;
    std::vector<String> m_rows;
    std::int32_t m_columnCount = 0;
};

extern template class CsvRowTable<char16_t>;
extern template class CsvRowTable<char>;

} // namespace csvline
