#pragma once

#include "SyntaxChecker/vq7export.h"

#include <cstdint>
#include <string>

// The two exports of the library, and what the syntax-check entry keeps of its last check beyond the log.

// Names the folder of the message files and of the Temp folder; returns the path's length plus one.
VQ7_EXPORT int SetProgramPath(const char* path);
// Compiles a program file and leaves the compiler's messages in <program path>/Temp/pgmcpl1.log.
VQ7_EXPORT int CheckSyntax(const char* file);

namespace vq7 {

// The most bytes of the common heap in use at once during the last check that made a heap.
uint32_t pgmtt_last_heap_peak();
// The work folder of the check task, <program path>/Temp; empty before SetProgramPath.
std::string pgm_work_folder();

} // namespace vq7
