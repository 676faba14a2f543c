#pragma once
// Where the user chose to print: a printer by name, or a PDF file when outputFile is set.

#include <string>

namespace platform {

struct PrintTarget {
    std::string printerName;
    std::string outputFile;
};

} // namespace platform
