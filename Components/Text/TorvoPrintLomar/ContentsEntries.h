#pragma once
// The table of contents of a program model: one entry a module and one a routine, each padded with dots to the
// page on which its first line is printed.

#include "Shared/ColourChangeModel/CLomar_Program.h"
#include "Shared/Listing/ListingLayout.h"

#include <string>
#include <vector>

namespace torvoprintlomar {

class ContentsEntries {
public:
    // "MODULE <name>" and "  <kind> <name>" in model order, without pages.
    static std::vector<std::u16string> titles(const kvcolourchange::CLomar_Program& program);
    // firstPages: the text page of each line (ListingLayout::firstPages); the contents pages come before it.
    static std::vector<std::u16string> rows(const kvcolourchange::CLomar_Program& program,
                                            const kvshared::ListingLayout& layout,
                                            const std::vector<int>& firstPages);
    // The title, dots, then the page, so that the whole is charsPerLine - 1 long where it fits.
    static std::u16string padded(const std::u16string& title, int page, int charsPerLine);
};

} // namespace torvoprintlomar
