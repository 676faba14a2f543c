/*
 * Finds the other end of a block by parsing one line after another and judging each by its parse
 * result alone. The public methods first classify the given line, then search down from a header
 * or up from a footer. The reader that parsed the starting line also parses the lines searched, so
 * its state carries over. Results are line indexes, and -1 stands for no partner.
 */
#include "Components/Model/TorvoLomar/BlockPartner.h"

#include "Components/Model/TorvoLomar/CModule.h"
#include "Components/Model/TorvoLomar/CRoutine.h"

namespace torvolomar {

using namespace TORVOLOMARLib;

namespace {

template <typename Block>
int parsed(Block& reader, const BSTR& text)
{
    // Preset to a refusal, because the HRESULT of Parse is ignored and only this result counts.
    int result = parseNotOk;
    reader.Parse(text, &result);
    return result;
}

long moduleFooterBelow(CModule& reader, const BlockPartner::Lines& lines, std::size_t header)
{
    for (std::size_t line = header + 1; line < lines.size(); ++line) {
        const int result = parsed(reader, lines[line]);
        if (result == parseFooterOk)
            return static_cast<long>(line);
        // Another module header before the footer means the block was not closed.
        if (result != parseNotOk)
            return -1;
    }
    return -1;
}

long moduleHeaderAbove(CModule& reader, const BlockPartner::Lines& lines, std::size_t footer)
{
    for (std::size_t line = footer; line-- > 0;) {
        const int result = parsed(reader, lines[line]);
        if (result == parseOk)
            return static_cast<long>(line);
        if (result == parseFooterOk)
            return -1;
    }
    return -1;
}

// Needs the object that has just parsed the header, not a fresh one, because the footer's kind is
// matched against that header.
long routineFooterBelow(CRoutine& header, CModule& moduleReader, const BlockPartner::Lines& lines, std::size_t line)
{
    for (std::size_t next = line + 1; next < lines.size(); ++next) {
        // The module reader goes first, so a module header or footer ends the search before the
        // routine reader sees the line.
        if (parsed(moduleReader, lines[next]) != parseNotOk)
            return -1;
        const int result = parsed(header, lines[next]);
        if (result == parseFooterOk)
            return static_cast<long>(next);
        if (result != parseNotOk)
            return -1;
    }
    return -1;
}

long routineHeaderAbove(CRoutine& reader, CModule& moduleReader, const BlockPartner::Lines& lines, std::size_t line)
{
    for (std::size_t previous = line; previous-- > 0;) {
        if (parsed(moduleReader, lines[previous]) != parseNotOk)
            return -1;
        const int result = parsed(reader, lines[previous]);
        if (result == parseOk)
            return static_cast<long>(previous);
        // A second routine footer reached before a header belongs to another routine.
        if (result != parseNotOk)
            return -1;
    }
    return -1;
}

} // namespace

long BlockPartner::moduleBlock(const Lines& lines, std::size_t line)
{
    com::ComPtr<com::ComObject<CModule>> reader;
    // The range check comes first, so an index past the end, or an empty text, creates no object.
    if (line >= lines.size() || FAILED(com::ComObject<CModule>::create(reader)))
        return -1;
    switch (parsed(*reader, lines[line])) {
    case parseOk:
        return moduleFooterBelow(*reader, lines, line);
    case parseFooterOk:
        return moduleHeaderAbove(*reader, lines, line);
    default:
        return -1;
    }
}

long BlockPartner::routineBlock(const Lines& lines, std::size_t line)
{
    com::ComPtr<com::ComObject<CRoutine>> reader;
    com::ComPtr<com::ComObject<CModule>> moduleReader;
    if (line >= lines.size() || FAILED(com::ComObject<CRoutine>::create(reader)) ||
        FAILED(com::ComObject<CModule>::create(moduleReader)))
        return -1;
    switch (parsed(*reader, lines[line])) {
    case parseOk:
        return routineFooterBelow(*reader, *moduleReader, lines, line);
    case parseFooterOk:
        return routineHeaderAbove(*reader, *moduleReader, lines, line);
    default:
        return -1;
    }
}

} // namespace torvolomar
