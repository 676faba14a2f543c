/*
 * Looks for the word in a clamped range of lines; the count and the tail search both rest on that
 * one scan.
 */
#include "Shared/ColourChangeModel/ErrorLines.h"

#include "Shared/ColourChangeModel/CLomarParser.h"
#include "Shared/ColourChangeModel/CLomar_Routine.h"
#include "Shared/ColourChangeModel/LineText.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>

namespace kvcolourchange {

int CountLinesWithError(CLomarParser& lines, int firstLine, int lastLine)
{
    return FindFirstLineWithError(lines, firstLine, lastLine) == -1 ? 0 : 1;
}

int FindFirstLineWithError(CLomarParser& lines, int firstLine, int lastLine)
{
    // An empty text gives -1 here, so the loop does not run.
    const int last = std::min(lastLine, lines.GetLineCount() - 1);
    for (int line = std::max(firstLine, 0); line <= last; ++line) {
        if (kvtext::AsciiText::FindNoCase(lines.GetLine(line), u"ERROR") != LineText::npos)
            return line;
    }
    return -1;
}

int FindErrorLineInTail(CLomarParser& lines, const CLomar_Routine& routine)
{
    if (routine.GetFirstLine() < 0 || routine.GetLastLine() < 0)
        return -1;
    return FindFirstLineWithError(lines, routine.GetTailFirstLine(), routine.GetLastLine() - 1);
}

} // namespace kvcolourchange
