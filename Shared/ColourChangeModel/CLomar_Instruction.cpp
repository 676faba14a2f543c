/*
 * Checks a line in steps from cheap to costly: its length, then the place of the name, then what
 * stands around the name, and only then the arguments. A line rejected before the last step leaves
 * the arguments of an earlier call in place.
 */
#include "Shared/ColourChangeModel/CLomar_Instruction.h"

#include "Shared/ColourChangeModel/LineText.h"
#include "Shared/ProgramText/AsciiText.h"

namespace kvcolourchange {

CLomar_Instruction::CLomar_Instruction(int type, std::u16string_view instructionName, int positionalCount)
    : CLomar_Item(type), m_instructionName(instructionName), m_positionalCount(positionalCount)
{
}

std::size_t CLomar_Instruction::findInstructionName(std::u16string_view line)
{
    // The word found replaces the placeholder, so a later call on the same object looks for that
    // word.
    if (m_instructionName == nameFromLine) {
        const std::size_t wordStart = LineText::firstNonBlank(line);
        if (wordStart == LineText::npos)
            return LineText::npos;
        std::size_t wordEnd = wordStart;
        while (wordEnd < line.size() && !LineText::isBlank(line[wordEnd]) && line[wordEnd] != u'\\')
            ++wordEnd;
        m_nameFromLine = line.substr(wordStart, wordEnd - wordStart);
        m_instructionName = m_nameFromLine;
        return wordStart;
    }
    return kvtext::AsciiText::FindNoCase(line, m_instructionName);
}

int CLomar_Instruction::ParseString(std::u16string_view line)
{
    // Each positional argument needs at least a separator and one character: an 11-letter name
    // with 2 arguments needs 15 characters. A count of -1 only lowers the limit by 2.
    const long long shortest = static_cast<long long>(m_instructionName.size()) + 2LL * m_positionalCount;
    if (static_cast<long long>(line.size()) < shortest)
        return notThisInstruction;
    const std::size_t comment = line.find(u'!');
    const std::size_t nameStart = findInstructionName(line);
    if (nameStart == LineText::npos || !LineText::startsAfterBlankOrLineStart(line, nameStart))
        return notThisInstruction;
    // A name inside a comment is no instruction.
    if (comment != LineText::npos && nameStart >= comment)
        return notThisInstruction;
    const std::size_t nameEnd = nameStart + m_instructionName.size();
    if (nameEnd >= line.size() || !(LineText::isBlank(line[nameEnd]) || line[nameEnd] == u'\\'))
        return notThisInstruction;
    std::size_t argumentStart = nameEnd;
    while (argumentStart < line.size() && LineText::isBlank(line[argumentStart]))
        ++argumentStart;
    m_arguments.Parse(argumentStart, line);
    if (m_positionalCount == -1 || m_positionalCount == m_arguments.GetPositionalCount())
        return parsed;
    return wrongArgumentCount;
}

} // namespace kvcolourchange
