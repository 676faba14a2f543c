#pragma once

#include "SyntaxChecker/pgmtask.h"

#include <cstdint>

namespace vq7::terminal {

// Prints a value of the language by walking its type over the bytes a request gave: num as %G, bool as TRUE or
// FALSE, a string in double quotes, other atomic types as hexadecimal bytes, records and arrays as nested lists. No
// byte outside the given ones is read.
class TerminalValuePrinter {
public:
    TerminalValuePrinter(PGM_TASK* task, const uint8_t* bytes, int32_t size)
        : m_task(task), m_bytes(bytes), m_size(size)
    {
    }

    // False when the type cannot be printed or its bytes are not all there; what was printed stays.
    bool print(int32_t offset, PGM_SYMBOL* type);

    // An array of the element type whose header stands at the offset.
    bool print_array_of(int32_t offset, PGM_SYMBOL* element);

private:
    bool fits(int32_t offset, int32_t length) const;
    void print_string(const uint8_t* at) const;
    bool print_record(int32_t offset, PGM_SYMBOL* record);
    bool print_array(int32_t offset, PGM_SYMBOL* type);
    bool print_dimension(int32_t* at, const int32_t* sizes, int32_t ndim, PGM_SYMBOL* element);

    PGM_TASK* m_task;
    const uint8_t* m_bytes;
    int32_t m_size;
};

} // namespace vq7::terminal
