#pragma once

#include "SyntaxChecker/pgmtask.h"

// Module files keep the structure of the process data types in "!T! " comment lines, so that persistent and
// constant values written by an older release can be fitted to the record types of the current one.

namespace vq7 {

// The longest type text the type information is built from, and the longest migrated declaration.
constexpr int TFLT_TYPETEXT_MAX = 512;
constexpr int TFLT_DECLARATION_MAX = 1024;
// Longer type information read from a file is passed over: its types are then not described.
constexpr int TFLT_FILE_TYPETEXT_MAX = 4096;

// Both filters copy a module file to a new file and change the paths' device names in place.
int tflt_add_type_info(PGM_TASK* task, char* inputPath, char* outputPath);
int tflt_migrate(PGM_TASK* task, char* inputPath, char* outputPath);

} // namespace vq7
