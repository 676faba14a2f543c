/*
 * Works out where a listing's text goes before anything is drawn. The constructor fixes the
 * measures once from font, page and line count. rowsOf cuts a line by the width found there, and
 * firstPages counts those same rows, so page numbers agree with the rows only if both use one
 * layout.
 */
#include "Shared/Listing/ListingLayout.h"

#include <algorithm>

namespace kvshared {

namespace {

int decimalDigits(std::size_t number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

// A page or font too small for one row or one character still gets one of each, so that every line is
// printed and the loops end.
ListingLayout::ListingLayout(int w, int h, int W, int H, std::size_t lineCount)
    : lineHeight(std::max(1, h * 5 / 4)),
      linesPerPage(std::max(1, (H - 400) / lineHeight)),
      digits(decimalDigits(lineCount)),
      textX((digits + 1) * w + 150),
      centreX((W - 250) / 2 + 150),
      pageNumberX(W - 100),
      headerY(2 * h - 200),
      footerY(200 - 2 * h - H)
{
    // With w 20, W 1900 and 120 lines, the number column takes 80 and (1900 - 80 - 250) / 20
    // leaves 78 characters.
    const int numberWidth = (digits + 1) * w;
    charsPerLine = std::max(1, (W - numberWidth - 250) / std::max(1, w));
}

std::string ListingLayout::numberText(std::size_t lineNumber) const
{
    std::string text = std::to_string(lineNumber);
    // Without this check a number longer than digits would make the unsigned difference wrap to a
    // huge count.
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, digits - text.size(), ' ');
    return text;
}

std::vector<std::u16string> ListingLayout::rowsOf(const std::u16string& line) const
{
    std::u16string text;
    for (char16_t character : line) {
        if (character == u'\t')
            text += u"  ";
        else
            text += character;
    }
    std::vector<std::u16string> rows;
    const std::size_t width = static_cast<std::size_t>(charsPerLine);
    std::size_t start = 0;
    // A text of exactly the width stays one row, and an empty line skips the loop and gives one
    // empty row.
    for (; text.size() - start > width; start += width)
        rows.push_back(text.substr(start, width));
    rows.push_back(text.substr(start));
    return rows;
}

std::vector<int> ListingLayout::firstPages(const std::vector<std::u16string>& lines) const
{
    std::vector<int> pages;
    pages.reserve(lines.size() + 1);
    std::size_t rowsBefore = 0;
    for (const std::u16string& line : lines) {
        // With 50 rows a page, 49 rows before give page 1 and 50 give page 2.
        pages.push_back(static_cast<int>(rowsBefore / linesPerPage) + 1);
        rowsBefore += rowsOf(line).size();
    }
    pages.push_back(static_cast<int>(rowsBefore / linesPerPage) + 1);
    return pages;
}

} // namespace kvshared
