/*
 * Prints numbered log messages for a task on standard output. Typed error records come in through
 * elog_write_x and records of raw words through elog_format_param; both take the first entry as
 * the task name, turn the rest into ELOG_ARG values and hand them to elog_print_msg. There the
 * number selects a format from a constant table, and elog_format_message walks it, letting
 * elog_format_one render one conversion at a time from a value cast to suit it. elog_writef is a
 * separate path for free-format reports, which elog_write_x uses when a record is of the wrong
 * kind.
 */
#include "SyntaxChecker/elog.h"

#include "SyntaxChecker/os.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace vq7 {

namespace {

// Free-format inconsistency lines hold at most this many characters.
constexpr size_t kWritefCapacity = 192;

// Numbers 1 to 352 form the first accepted range and 506 to 590 the second. A new message outside
// both is not found, even with a row in the table, until these bounds are widened.
constexpr int kFirstRangeEnd = 352;
constexpr int kSecondRangeStart = 506;
constexpr int kSecondRangeEnd = 590;

// One row pairs a message number with its printf-style format. The text points to a string
// literal, so it lives as long as the program and is not freed.
struct MessageText {
    int number;
    const char* text;
};

// Rows are found by a linear search on the number, so gaps are allowed and the order does not
// matter to the lookup. The conversions in a text take the arguments from left to right, so
// changing their order means changing the order in which the records are filled.
constexpr MessageText kMessages[] = {
    {1, "More than one occurence of optional parameter %.16s"},
    {2, "Excluding arguments must have conditional value (%.16s has value)"},
    {3, "Expecting argument for required parameter %.16s but found optional argument %.16s"},
    {4, "Argument for REF parameter %.16s is not object reference"},
    {5, "Argument for INOUT parameter %.16s is not variable or persistent reference or is read only"},
    {6, "Missing optional argument value for parameter %.16s"},
    {7, "Optional argument %.16s at wrong place in argument list"},
    {8, "Reference to optional parameter %.16s in required argument"},
    {9, "Reference to required parameter %.16s in conditional argument value"},
    {10, "Reference to required parameter %.16s in optional argument"},
    {11, "Named required argument %.16s at wrong place in argument list"},
    {12, "Switch argument %.16s cannot have a value"},
    {13, "Too few arguments in call to routine %.16s"},
    {14, "Too many arguments in call to routine %.16s"},
    {15, "Array dimension must be > 0 (value is %i)"},
    {16, "Too many dimensions in array definition"},
    {17, "Indexed object %.18s %.18s is not of array type"},
    {18, "Data object %.18s %.18s is not of record type"},
    {19, "Error %i when creating sdb entry for %.16s"},
    {20, "Expression not constant expression (%.16s not constant)"},
    {21, "Return from function must have an expression"},
    {22, "Illegal combination of operand types %.18s and %.18s for '*' operator"},
    {23, "Cannot transfer control into another statement list"},
    {24, "Illegal type %.18s for left operand of binary '+' or '-' operator"},
    {25, "Illegal type %.18s for operand of unary '+' or '-' operator"},
    {26, "Illegal type %.18s for right operand of binary '+' or '-' operator"},
    {27, "Illegal type %.18s for left operand of '/', 'div' or 'mod' operator"},
    {28, "Illegal type %.18s for right operand of '/', 'div' or 'mod' operator"},
    {29, "Illegal type %.18s for left operand of '<', '<=', '>' or '>=' operator"},
    {30, "Illegal type %.18s for right operand of '<', '<=', '>' or '>=' operator"},
    {31, "Illegal type %.18s for left operand of '*' operator"},
    {32, "Illegal type %.18s for right operand of '*' operator"},
    {33, "Illegal type %.18s for operand of 'not' operator"},
    {34, "Illegal type %.18s for left operand of 'or', 'xor' or 'and' operator"},
    {35, "Illegal type %.18s for right operand of 'or', 'xor' or 'and' operator"},
    {36, "Incorrect number of indices in index list for array %.18s with %i dimension(s)"},
    {37, "LOCAL illegal in routine constant declaration"},
    {38, "LOCAL illegal in routine variable declaration"},
    {39, "Constant name %.16s ambiguous"},
    {40, "Global constant name %.16s ambiguous"},
    {41, "Global persistent name %.16s ambiguous"},
    {42, "Global routine name %.16s ambiguous"},
    {43, "Global variable name %.16s ambiguous"},
    {44, "Label name %.16s ambiguous"},
    {45, "Module name %.16s ambiguous"},
    {46, "Parameter name %.16s ambiguous"},
    {47, "Persistent name %.16s ambiguous"},
    {48, "Routine name %.16s ambiguous"},
    {49, "Variable name %.16s ambiguous"},
    {50, "Operand types %.18s and %.18s for binary '+' or '-' operator not equal"},
    {51, "Operand types %.18s and %.18s for '=' or '<>' operator not equal"},
    {52, "Return with expression only allowed in function"},
    {53, "Raise in error handler must not have an expression"},
    {54, "Different dimension of array type (%i) and aggregate (%i)"},
    {55, "Assignment target type %.18s is not value or semi-value type"},
    {56, "Type %.18s for left operand of '=' or '<>' operator not value or semi-value type"},
    {57, "Type %.18s for right operand of '=' or '<>' operator not value or semi-value type"},
    {58, "Test expression type %.18s not value or semi-value type"},
    {59, "Place holder for value expression not allowed in definition of named constant"},
    {60, "Place holder for array dimension not allowed in definition of named constant or variable"},
    {61, "Place holder for parameter array dimensions not allowed in definition of named routine"},
    {62, "Place holder for parameter name not allowed in definition of named routine"},
    {63, "Place holder for initial value expression not allowed in definition of named persistent"},
    {64, "Place holder for parameter not allowed in definition of named routine"},
    {65, "Place holder for type not allowed in definition of named data object or routine"},
    {66, "Place holder for initial value expression not allowed in definition of named variable"},
    {67, "Too few components in record aggregate of type %.18s"},
    {68, "Too many components in record aggregate of type %.18s"},
    {69, "Data object reference %.16s is ambiguous"},
    {70, "Function reference %.16s is ambiguous"},
    {71, "Label reference %.16s is ambiguous"},
    {72, "Procedure reference %.16s is ambiguous"},
    {73, "Trap reference %.16s is ambiguous"},
    {74, "%.16s not entire data object reference"},
    {75, "%.16s not function reference"},
    {76, "%.16s not label reference"},
    {77, "%.16s not optional parameter reference in conditional argument value"},
    {78, "%.16s not optional parameter reference"},
    {79, "%.16s not procedure reference"},
    {80, "%.16s not required parameter reference"},
    {81, "%.16s not trap reference"},
    {82, "%.16s not type name"},
    {83, "%.16s not value type"},
    {86, "Reference to unknown label %.16s"},
    {87, "Reference to unknown optional parameter %.16s"},
    {89, "Reference to unknown record component %.16s"},
    {90, "Reference to unknown required parameter %.16s"},
    {92, "Unknown type name %.16s"},
    {93, "Assignment target is read only"},
    {94, "Persistent declaration not allowed in routine"},
    {95, "Raise without expression only allowed in error handler"},
    {96, "Retry only allowed in error handler"},
    {97, "Trynext only allowed in error handler"},
    {98, "Switch parameter must have transfer mode IN"},
    {99, "Switch parameter cannot be dimensioned"},
    {100, "Switch only allowed for optional parameter"},
    {101, "Type mismatch of expected type %.18s and type %.18s"},
    {102, "Type mismatch of aggregate, expected type %.18s"},
    {103, "Persistent %.18s %.16s type mismatch"},
    {104, "Cannot determine array dimensions (circular constant references ?)"},
    {105, "Cannot determine type of constant value (circular constant references ?)"},
    {106, "Cannot evaluate constant value expression (circular constant references ?)"},
    {107, "Cannot determine type of variable value (circular constant references ?)"},
    {108, "Unknown aggregate type"},
    {109, "Cannot determine type of record component %.16s (circular type definitions?)"},
    {110, "Record name %.16s is ambiguous"},
    {111, " Global record name %.16s ambiguous"},
    {112, "Alias name %.16s is ambiguous"},
    {113, "Global alias name %.16s ambiguous"},
    {114, " Type reference of alias name %.16s is an alias type"},
    {115, "Cannot determine type of alias %.16s (circular type definitions?)"},
    {116, "Record component name %.16s is ambiguous"},
    {117, "Place holder for record component not allowed in definition of named record"},
    {120, "Illegal reference to installed task object %.16s from shared object"},
    {141, "Argument for PERS parameter %.16s is not persistent reference or is read only"},
    {142, "Argument for VAR parameter %.16s is not variable reference or is read only"},
    {157, "Interrupt number is not static variable reference, is shared, or is read only"},
    {158, "Integer value %G too large"},
    {159, "%G not integer value"},
    {165, "Reference to unknown entire data object %.16s"},
    {166, "Reference to unknown function %.16s"},
    {168, "Reference to unknown procedure %.16s"},
    {170, "Reference to unknown trap %.16s"},
    {191, "Variable and trap routine already connected"},
    {192, "%.16s is second present conditional argument for excluding parameters"},
    {193, "Late binding procedure call error %i"},
    {194, "Division by zero"},
    {195, "Exceeded maximum number %i of allowed RETRYs"},
    {196, "Attempt to execute place holder"},
    {197, "Function does not return any value"},
    {198, "Attempt to use illegal orientation (quaternion) value %.40s"},
    {199, "Illegal error number %i in RAISE"},
    {200, "No more interrupt number available"},
    {201, "Negative operand %i not allowed"},
    {202, "Dimensions %i and %i, of conformant array dimension number %i, are incompatible"},
    {203, "Optional parameter %.16s not present"},
    {204, "Array index %i for dimension number %i out of bounds (1-%i)"},
    {205, "Ikt string too long"},
    {221, "Execution aborted"},
    {222, "Execution stack overflow"},
    {223, "Fatal runtime error"},
    {224, "Illegal ReaL return code %i"},
    {225, "Could not restart"},
    {226, "Procedure name %.40s is not an Ikt identifier excluding reserved words"},
    {227, "Run time stack overflow"},
    {228, "Unhandeled logged non-fatal runtime error %i"},
    {229, "Unhandeled raised error %i"},
    {230, "Unhandeled unknown non-fatal runtime error"},
    {241, "Array dimension number %G out of range (1-%i)"},
    {242, "Object is not an array"},
    {243, "Unknown interrupt number"},
    {244, "OBJECT %.16s is of non-value type"},
    {245, "Parameters in %.16s and %.16s is not matching (late binding)"},
    {247, "Overlay %s not found"},
    {248, "Overlay %s error"},
    {249, "Square root of negative number"},
    {250, "RLB error"},
    {251, "Ambiguous symbol name %.16s"},
    {252, "Error %i when creating sdb entry for %.16s"},
    {253, "Alias %.16s of alias %.16s not allowed"},
    {254, "ANYTYPE# parameter %.16s cannot be dimensioned"},
    {255, "ANYTYPE# only allowed for parameter (not for %.16s)"},
    {256, "'alt' must not be set for first optional parameter %.16s in alternatives list"},
    {257, "REF mode parameter %.16s cannot be dimensioned"},
    {258, "Switch parameter %.16s cannot be dimensioned"},
    {259, "Switch parameter %.16s must have transfer mode IN (specified value %i)"},
    {260, "Switch only allowed for optional parameter (not for %.16s)"},
    {261, "Value type class for %.16s must be one of REAL_SYMVALTYP_VAL, _SEMIVAL, _NONVAL or _NONE (specified value %i)"},
    {262, "Too many array dimensions for %.16s (specified value %i)"},
    {263, "Symbol name %.40s is not an Ikt identifier excluding reserved words"},
    {264, "Missing C function for %.16s"},
    {265, "Missing value initialization function for %.16s"},
    {266, "%.16s is not a data type name (object %.16s)"},
    {267, "%.16s is not a value data type (object %.16s)"},
    {268, "Missing value conversion function for %.16s"},
    {269, "Not enough memory for value of data object %.16s"},
    {270, "Private type %.16s can only be semi-value or non-value type (specified value %i)"},
    {271, "Private type %.16s size must be multiple of 4 (specified value %i)"},
    {272, "Persistent type mismatch for %.16s"},
    {273, "Unknown data type name %.16s for %.16s"},
    {274, "Unknown parameter transfer mode %i for %.16s"},
    {275, "Unknown symbol definition type %i"},
    {276, "Initialization function may not be specified for shared variable %.16s with per task value"},
    {301, "Permission denied (file name %.39s)"},
    {302, "No such file or directory (file name %.39s)"},
    {303, "No space left on device (file name %.39s)"},
    {304, "I/O error %i (file name %.39s)"},
    {321, "Module %.16s is active"},
    {322, "Ikt syntax error(s) in file %.39s"},
    {323, "Syntax error(s) in header in file %.39s"},
    {324, "Keywords not defined in specified language (file %.39s)"},
    {325, "Not enough heap space"},
    {326, "Parser stack full (file %.39s)"},
    {327, "Not current Ikt version (file %.39s)"},
    {351, "Failed to allocate hash table, use linear list"},
    {352, "Failed to update persistent expression, keep old one"},
    {506, "System access error\n>%s<\n>%s<\n"},
    {515, "Illegal data type of argument for parameter %.16s"},
    {516, "Illegal value of argument for parameter %.16s"},
    {590, "ParId error\n>%.40s<\n>%.40s<\n>%.40s<\n"},
};

// Shared by both record paths, so elog_format_param prints this text too, although it names
// elog_write_x.
const char* const kUnknownParameterType = "*** Unknown parameter type in elog_write_x (pgmsm)\n";

// The result is a literal printed straight after the "ELOG - " prefix, so each label carries its
// own trailing separator.
const char* elog_category_label(int category)
{
    if (category == PGM_ERRCAT_WARNING)
        return "WARNING - ";
    if (category == PGM_ERRCAT_ERROR)
        return "ERROR - ";
    // Any other category still gets a label, so the message is printed rather than dropped.
    return "XXXXX - ";
}

// Tells whether a letter ends a conversion specification. strchr also matches the terminating
// zero, so a caller must test for the end of the format first, as elog_format_message does.
bool elog_is_conversion(char c)
{
    return strchr("diouxXeEfFgGaAcsp", c) != nullptr;
}

// Renders one argument through snprintf with a specification holding exactly one conversion. The
// conversion letter decides which C type is passed, and the argument is cast to it from whatever
// type it carries, because a mismatch between the two would be undefined behaviour. An argument
// that has no sensible cast becomes 0 or empty text.
std::string elog_format_one(const std::string& spec, char conversion, const ELOG_ARG& arg)
{
    // snprintf cuts the output of one argument at 511 characters. This limit counts for formats
    // such as message 506, whose %s has no precision; the message as a whole is not limited.
    char buffer[512];
    // Signed conversions and %c both take an int. A real is truncated toward zero, so 2.9 under %i
    // prints 2, and a string argument prints as 0.
    if (strchr("di", conversion) != nullptr || conversion == 'c') {
        const int value = arg.type == ELOG_ARG_REAL ? static_cast<int>(arg.real)
                          : arg.type == ELOG_ARG_WORD ? static_cast<int>(arg.word)
                          : arg.type == ELOG_ARG_INT  ? arg.integer
                                                      : 0;
        snprintf(buffer, sizeof buffer, spec.c_str(), value);
    } else if (strchr("ouxX", conversion) != nullptr) {
        // Only words and integers are converted here; a real or a string gives 0.
        const unsigned value = arg.type == ELOG_ARG_WORD ? static_cast<unsigned>(arg.word)
                               : arg.type == ELOG_ARG_INT ? static_cast<unsigned>(arg.integer)
                                                          : 0u;
        snprintf(buffer, sizeof buffer, spec.c_str(), value);
    } else if (conversion == 's') {
        // A raw word is taken as the address of the text, so a record must hold a valid pointer or
        // zero wherever its message has %s. An integer or real argument yields empty text instead
        // of being used as an address.
        const char* text = arg.type == ELOG_ARG_STRING ? arg.text
                           : arg.type == ELOG_ARG_WORD ? reinterpret_cast<const char*>(arg.word)
                                                       : "";
        // A null text is replaced by an empty one because passing null to %s is undefined. Width
        // and precision in the specification still apply.
        snprintf(buffer, sizeof buffer, spec.c_str(), text == nullptr ? "" : text);
    } else if (conversion == 'p') {
        // Pointers are left out of the message, but the caller has already counted the argument as
        // used, so later conversions keep their places.
        return std::string();
    } else {
        // The remaining letters are the floating-point ones, which take a double. A word is read
        // as a signed integer and then widened: a word of 5 prints as 5 under %G, and one with all
        // bits set prints as -1.
        const double value = arg.type == ELOG_ARG_REAL ? arg.real
                             : arg.type == ELOG_ARG_INT ? arg.integer
                             : arg.type == ELOG_ARG_WORD ? static_cast<double>(static_cast<int>(arg.word))
                                                         : 0.0;
        snprintf(buffer, sizeof buffer, spec.c_str(), value);
    }
    return buffer;
}

// Converts one typed record entry into the form the formatter takes. Anything that is neither real
// nor integer is fetched as text through pgm_err_text, so elog_accepted_params has to filter the
// types beforehand.
ELOG_ARG elog_arg_of(const PGM_ERROR* record, int param)
{
    ELOG_ARG arg{};
    // The record's type value is copied unchanged and later compared with the ELOG_ARG constants,
    // so the PGM_PARTYPE and ELOG_ARG values for real, integer and string must stay equal.
    arg.type = record->param[param].type;
    if (arg.type == PGM_PARTYPE_REAL)
        arg.real = record->param[param].real;
    else if (arg.type == PGM_PARTYPE_INT)
        arg.integer = record->param[param].integer;
    else
        arg.text = pgm_err_text(record, param);
    return arg;
}

// The further parameters (after the task name) that the writer may pass at their place, up to the first refused.
int elog_accepted_params(const PGM_ERROR* record, bool* refused)
{
    *refused = false;
    // The count includes the task name, so 1 means no further parameters and 4 means three of
    // them. Outside this range no entry is looked at.
    if (record->count < 1 || record->count > 4) {
        *refused = true;
        return 0;
    }
    int accepted = 0;
    for (int i = 1; i < record->count; ++i) {
        const int type = record->param[i].type;
        // A real is accepted only when it is the sole parameter after the task name. With a count
        // of 3 and the types string and real, the string is accepted, the real is refused and the
        // result is 1.
        const bool realAllowed = record->count == 2;
        if (type == PGM_PARTYPE_INT || type == PGM_PARTYPE_STRING || (type == PGM_PARTYPE_REAL && realAllowed)) {
            ++accepted;
            continue;
        }
        *refused = true;
        // Stopping here keeps the accepted parameters an unbroken run from entry 1. Skipping just
        // the refused one would move later values to the wrong conversions.
        break;
    }
    return accepted;
}

} // namespace

// Never returns null: a number without a message gets one of two fixed texts, which hold no
// conversions and so ignore any arguments.
const char* elog_message_text(int number)
{
    // This test separates numbers outside the numbering, such as 400, from numbers inside it that
    // have no row, such as 84, which reach the last return.
    const bool inRange = (number >= 1 && number <= kFirstRangeEnd) ||
                         (number >= kSecondRangeStart && number <= kSecondRangeEnd);
    if (!inRange)
        return "Unknown elog error code";
    for (const MessageText& message : kMessages) {
        if (message.number == number)
            return message.text;
    }
    return "Error in error message table";
}

// Copies plain characters and replaces each conversion with the next argument. With too few
// arguments the surplus conversions produce nothing: message 204 given only 7 becomes "Array index
// 7 for dimension number  out of bounds (1-)". Surplus arguments are ignored.
std::string elog_format_message(const char* format, const ELOG_ARG* args, int argCount)
{
    std::string text;
    int next = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            text += *p;
            continue;
        }
        // A doubled percent sign gives one character and uses no argument; the extra step passes
        // the second sign so that it does not start a conversion.
        if (p[1] == '%') {
            text += '%';
            ++p;
            continue;
        }
        std::string spec = "%";
        const char* q = p + 1;
        while (*q != '\0' && !elog_is_conversion(*q)) {
            // Length modifiers are dropped because elog_format_one passes plain int, unsigned,
            // double or text. "%ld" becomes "%d", which matches the int handed over, while flags,
            // width and precision are kept.
            if (strchr("hlLqjzt", *q) == nullptr)
                spec += *q;
            ++q;
        }
        // A specification cut off by the end of the format is discarded, and the text collected so
        // far is returned.
        if (*q == '\0')
            break;
        spec += *q;
        if (next < argCount)
            text += elog_format_one(spec, *q, args[next++]);
        // Leaves p on the conversion letter, and the loop's own increment then moves past it;
        // otherwise the specification would also be copied as plain text.
        p = q;
    }
    return text;
}

// Prints the complete message. The line break comes first and none is added at the end, so the
// next message starts its own line. The args pointer may be null when argCount is 0, since
// elog_format_message reads an argument only below that count.
void elog_print_msg(int number, int category, const char* taskName, const ELOG_ARG* args, int argCount)
{
    os_printf("\nELOG - ");
    os_printf("%s", elog_category_label(category));
    os_printf("Task %.16s: ", taskName);
    const std::string text = elog_format_message(elog_message_text(number), args, argCount);
    // The finished text is written by its size and not used as a format, so percent signs that
    // came in with an argument are printed as they are.
    fwrite(text.data(), 1, text.size(), stdout);
    fflush(stdout);
}

// Prints a typed message record. It returns -1 only for a record of another kind; a refused
// parameter is reported on the output but the result is still 0.
int elog_write_x(const PGM_ERROR* record)
{
    if (record->kind != PGM_ERRKIND_MSG) {
        elog_writef("pgmsm", __LINE__, "Error in elog_write_x: id = %d", record->kind);
        return -1;
    }
    bool refused = false;
    // A refusal does not stop the message: the notice is printed first, then the message with the
    // parameters accepted before the refused one.
    const int accepted = elog_accepted_params(record, &refused);
    if (refused)
        os_printf("%s", kUnknownParameterType);
    ELOG_ARG args[PGM_ERR_MAXPARAMS - 1];
    // Entry 0 is the task name, so argument i comes from entry i + 1.
    for (int i = 0; i < accepted; ++i)
        args[i] = elog_arg_of(record, i + 1);
    elog_print_msg(record->number, record->category, pgm_err_text(record, 0), args, accepted);
    return 0;
}

// Prints a record whose entries are untyped words. Since nothing in the record tells their types,
// the conversions of the selected message decide how each word is read, and the number and the
// words must therefore fit together.
int elog_format_param(const ELOG_WORDRECORD* record)
{
    const char* taskName = reinterpret_cast<const char*>(record->word[0]);
    // The upper bound keeps the copy below within args, which has one element fewer than
    // PGM_ERR_MAXPARAMS because the task name is not copied. A count outside the bounds still
    // prints the message, with its conversions left empty.
    if (record->count < 1 || record->count > PGM_ERR_MAXPARAMS) {
        os_printf("%s", kUnknownParameterType);
        elog_print_msg(record->number, record->category, taskName, nullptr, 0);
        return 0;
    }
    ELOG_ARG args[PGM_ERR_MAXPARAMS - 1];
    for (int i = 1; i < record->count; ++i) {
        args[i - 1] = ELOG_ARG{};
        args[i - 1].type = ELOG_ARG_WORD;
        args[i - 1].word = record->word[i];
    }
    elog_print_msg(record->number, record->category, taskName, args, record->count - 1);
    return 0;
}

// Prints a free-format report with the caller's module name and line, and returns the result of
// os_printf. The arguments go straight to vsnprintf, so unlike in the numbered messages they must
// match the format exactly.
int elog_writef(const char* module, int line, const char* format, ...)
{
    char text[kWritefCapacity];
    va_list args;
    va_start(args, format);
    // vsnprintf counts the terminator in the size, so at most 191 characters are kept and a longer
    // text is cut, still terminated.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const int printed = os_printf("\nelog_writef - %s %d %s\n", module, line, text);
    fflush(stdout);
    return printed;
}

} // namespace vq7
