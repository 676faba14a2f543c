/*
 * Builds the contents rows of a program by walking each module and then its routines. Both passes,
 * the one that counts entries and the one that writes rows, use the same walk, so their number and
 * order agree. The count comes first because the contents pages push the text pages back.
 */
#include "Components/Text/TorvoPrintLomar/ContentsEntries.h"

#include "Shared/ColourChangeModel/CLomar_Module.h"
#include "Shared/ColourChangeModel/CLomar_Routine.h"

namespace torvoprintlomar {

using kvcolourchange::CLomar_Module;
using kvcolourchange::CLomar_Program;
using kvcolourchange::CLomar_Routine;

namespace {

// An item whose first line is not known (or lies past the text) is given the last text page.
int pageOfLine(const std::vector<int>& firstPages, int line)
{
    // firstPages must not be empty, as back() on an empty vector is undefined.
    if (line < 0 || static_cast<std::size_t>(line) >= firstPages.size())
        return firstPages.back();
    return firstPages[static_cast<std::size_t>(line)];
}

template <typename Visit>
void forEachEntry(const CLomar_Program& program, Visit visit)
{
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module& module = *program.GetModuleAt(moduleIndex);
        visit(u"MODULE " + module.GetName(), module.GetFirstLine());
        for (int routineIndex = 0; routineIndex < module.GetRoutineCount(); ++routineIndex) {
            const CLomar_Routine& routine = *module.GetRoutineAt(routineIndex);
            visit(u"  " + routine.GetKind() + u" " + routine.GetName(), routine.GetFirstLine());
        }
    }
}

} // namespace

std::vector<std::u16string> ContentsEntries::titles(const CLomar_Program& program)
{
    std::vector<std::u16string> titles;
    forEachEntry(program, [&](std::u16string title, int) { titles.push_back(std::move(title)); });
    return titles;
}

std::vector<std::u16string> ContentsEntries::rows(const CLomar_Program& program,
                                                  const kvshared::ListingLayout& layout,
                                                  const std::vector<int>& firstPages)
{
    // With one contents page, a line on text page 1 is listed as page 2.
    const int contentsPages = layout.contentsPages(titles(program).size());
    std::vector<std::u16string> rows;
    forEachEntry(program, [&](const std::u16string& title, int firstLine) {
        rows.push_back(padded(title, pageOfLine(firstPages, firstLine) + contentsPages, layout.charsPerLine));
    });
    return rows;
}

std::u16string ContentsEntries::padded(const std::u16string& title, int page, int charsPerLine)
{
    const std::string pageText = std::to_string(page);
    std::u16string row = title;
    // A width of 1 or less becomes 0, as a negative number would turn into a huge size_t.
    const std::size_t width = charsPerLine > 1 ? static_cast<std::size_t>(charsPerLine - 1) : 0;
    // Comparing the sum first keeps the subtraction below from wrapping: for "MODULE A", page 2
    // and 14 characters, 13 - 8 - 1 gives 4 dots.
    if (row.size() + pageText.size() < width)
        row.append(width - row.size() - pageText.size(), u'.');
    row.append(pageText.begin(), pageText.end());
    return row;
}

} // namespace torvoprintlomar
