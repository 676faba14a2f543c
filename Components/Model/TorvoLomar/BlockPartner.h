#pragma once
// The other end of a MODULE or routine block whose one end stands on a line: the footer below a header, the
// header above a footer. Fresh module and routine objects read the lines, so what counts as a header or a
// footer is what the whole-document parse takes for one.

#include "Platform/Com/Bstr.h"

#include <cstddef>
#include <vector>

namespace torvolomar {

class BlockPartner {
public:
    using Lines = std::vector<BSTR>;

    // -1 when the line is no module line, or another module line or the end of the text comes first.
    static long moduleBlock(const Lines& lines, std::size_t line);
    // -1 when the line is no routine line, or another routine line, a module line or the end of the text
    // comes first; a header's own footer must be of its kind.
    static long routineBlock(const Lines& lines, std::size_t line);
};

} // namespace torvolomar
