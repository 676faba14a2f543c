#pragma once

#include "SyntaxChecker/vq7export.h"

#include <cstdint>

// The controller's parameter lines: options of a dash, a name and a value, read into and printed from typed values
// that a table of field descriptions places.

namespace vq7 {

// Value types of a field.
constexpr int CLI_TYPE_CHAR = 0;
constexpr int CLI_TYPE_STRING = 1;
constexpr int CLI_TYPE_SHORT = 2;
constexpr int CLI_TYPE_LONG = 3;
constexpr int CLI_TYPE_FLOAT = 4;
constexpr int CLI_TYPE_BOOL = 5;
constexpr int CLI_TYPE_UCHAR = 6;
constexpr int CLI_TYPE_USHORT = 7;

// The plain forms work on copies of at most CLI_TAB_MAX_RANGE - 1 entries.
constexpr int CLI_TAB_MAX_RANGE = 128;

// Statuses of reading and printing.
constexpr int CLI_ERR_TYPE = -2;
constexpr int CLI_ERR_CHARACTER = -3;
constexpr int CLI_ERR_MANDATORY = -5;
constexpr int CLI_ERR_NAME = -6;
constexpr int CLI_ERR_NARROW = -7;
constexpr int CLI_ERR_SIZEOF_TYPE = -8;
constexpr int CLI_ERR_LENGTH = -9;
constexpr int CLI_ERR_START = -10;

// cli_sprint leaves this start entry number when the table is finished.
constexpr int CLI_SPRINT_DONE = -4;

// A null default text marks a mandatory option; cli_default_set puts the shared mandatory marker in its place.
struct CLI_FIELD {
    const char* name;
    int32_t type;
    void* value;
    int32_t count;
    const char* defaultText;
};

// maxLength: room of a text value in characters with its terminator; 0 or less for no limit.
struct CLI_FIELD_SAFE {
    const char* name;
    int32_t type;
    void* value;
    int32_t count;
    const char* defaultText;
    int32_t maxLength;
};

VQ7_EXPORT const char* cli_version();
VQ7_EXPORT int cli_default_set(CLI_FIELD* table, int entries);
VQ7_EXPORT int cli_default_set_safe(CLI_FIELD_SAFE* table, int entries);
// On failure *errorPosition is the index in the line where the failing option or character begins.
VQ7_EXPORT int cli_translate_string(const char* line, CLI_FIELD* table, int entries, int* errorPosition);
VQ7_EXPORT int cli_translate_string_safe(const char* line, CLI_FIELD_SAFE* table, int entries, int* errorPosition);
VQ7_EXPORT int cli_mandatory_check(CLI_FIELD** table, int entries);
VQ7_EXPORT int cli_mandatory_check_safe(CLI_FIELD_SAFE** table, int entries);
// The buffer takes a line of the width (80 for cli_sprint) with its terminator.
VQ7_EXPORT int cli_sprint(CLI_FIELD* table, int entries, char* buffer, int* start, int onlyChanged);
VQ7_EXPORT int cli_sprint_safe(CLI_FIELD_SAFE* table, int entries, char* buffer, int* start, int width,
                               int onlyChanged);
VQ7_EXPORT int cli_sprint_variable(const CLI_FIELD* field, char* buffer, int bufferLength);
VQ7_EXPORT int cli_sprint_variable_safe(const CLI_FIELD_SAFE* field, char* buffer, int bufferLength);
VQ7_EXPORT int cli_is_default_value(const CLI_FIELD* field);
VQ7_EXPORT int cli_is_default_value_safe(const CLI_FIELD_SAFE* field);
VQ7_EXPORT int cli_string_convert(const char* text, int type, void* value);
VQ7_EXPORT int cli_sizeof(int type);
VQ7_EXPORT int cli_strlen_minmax_value(int type, int which);
// The buffer takes 12 characters.
VQ7_EXPORT int cli_strget_minmax_value(int type, int which, char* buffer);
VQ7_EXPORT int cli_line_continue(const char* line);

} // namespace vq7
