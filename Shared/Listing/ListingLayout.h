#pragma once
// Where a listing's parts go on a page, in 0.1 mm with y growing upwards from the top edge of the printable
// area (positions on the page have negative y), computed from the font's character cell, the printable area
// and the number of lines, apart from any drawing.

#include <cstddef>
#include <string>
#include <vector>

namespace kvshared {

class ListingLayout {
public:
    // w, h: the cell of "X"; W, H: the printable width and height.
    ListingLayout(int w, int h, int W, int H, std::size_t lineCount);

    int lineHeight = 0;
    int linesPerPage = 1;
    int digits = 1;
    int charsPerLine = 1;
    int numberX = 150;
    int textX = 0;
    int centreX = 0;
    int pageNumberX = 0;
    int headerY = 0;
    int footerY = 0;

    int rowY(int row) const { return -200 - (row % linesPerPage) * lineHeight; }
    // The line number, left-padded with blanks to digits characters.
    std::string numberText(std::size_t lineNumber) const;
    // The rows a line takes: TABs become two blanks, then cut every charsPerLine characters; at least one row.
    std::vector<std::u16string> rowsOf(const std::u16string& line) const;
    // The 1-based page on which each line's first row stands, counting text pages only, and one more entry: the
    // number of text pages, the page of an empty row after the last line (a text filling its last page
    // exactly is followed by a page with only its frame).
    std::vector<int> firstPages(const std::vector<std::u16string>& lines) const;
    // The pages a table of contents of that many rows takes, the text starting on a page of its own after it.
    int contentsPages(std::size_t rows) const { return static_cast<int>(rows / linesPerPage) + 1; }
};

} // namespace kvshared
