#pragma once

#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgminf.h"

#include <cstdint>
#include <vector>

// The line layout of modules, routines and compound statements as the teach pendant shows them (two spaces of
// indentation per level, keyword lines, blank lines between sections), and modules written to program files with
// their large aggregates in an AGGDEF section.

namespace vq7 {

struct PGM_ERROR;

// What a line shows.
enum PGM_LINEKIND : int32_t {
    PGMTT_LINE_LEAF,      // a declaration, statement, comment or placeholder: the object itself
    PGMTT_LINE_BLANK,     // an empty line between sections
    PGMTT_LINE_HEADER,    // module, routine, label, FOR or RECORD header
    PGMTT_LINE_CONDITION, // IF, ELSEIF part, WHILE or TEST line
    PGMTT_LINE_CASE,      // the CASE line of a CASE part
    PGMTT_LINE_PARAMETER, // one parameter declaration with its "," or ")"
    PGMTT_LINE_ELSE,
    PGMTT_LINE_DEFAULT,
    PGMTT_LINE_BACKWARD,
    PGMTT_LINE_ERROR,
    PGMTT_LINE_CLOSING,   // ENDMODULE, ENDPROC, ENDIF ...
};

struct PGM_LINE {
    PGM_LINEKIND kind;
    int32_t indent;               // the line begins after 2 x indent spaces
    const PGM_INFNODE* object;    // the object the line shows (for a parameter: the parameter)
    const PGM_INFNODE* next;      // a parameter line: the parameter after it, none for the last
    const PGM_INFNODE* alsoEnds;  // an ELSEIF or CASE part that ends with this line
    int32_t first;                // a parameter line: the first member of its group
};

// What a layout covers: a module whole, one of its lists, a routine whole or one of its parts.
enum PGM_CONTENTS : int32_t {
    PGMTT_CONTENTS_MODULE,
    PGMTT_CONTENTS_TYPES,
    PGMTT_CONTENTS_MODULE_DATA,
    PGMTT_CONTENTS_ROUTINE,
    PGMTT_CONTENTS_ROUTINE_DATA,
    PGMTT_CONTENTS_BODY, // statements, then BACKWARD and ERROR parts, without the closing line
    PGMTT_CONTENTS_STATEMENTS,
    PGMTT_CONTENTS_BACKWARD,
    PGMTT_CONTENTS_ERROR,
};

// Receives the lines of a layout in order; false stops the layout.
class PGM_LINESINK {
public:
    virtual bool line(const PGM_LINE& line) = 0;
    // The last line given also ends an ELSEIF or CASE part.
    virtual void alsoEnds(const PGM_INFNODE*) {}

protected:
    ~PGM_LINESINK() = default;
};

// Lays the contents out; false when the sink stopped it.
bool pgmtt_layout(PGM_TASK* task, PGM_CONTENTS contents, const PGM_INFNODE* object, PGM_LINESINK* sink);
// The lines of the contents, in order.
std::vector<PGM_LINE> pgmtt_lines(PGM_TASK* task, PGM_CONTENTS contents, const PGM_INFNODE* object);

// Writes a line (indentation, text, NUL) through the formatter's state with the tag in recorded positions; the
// bytes used, NUL included, or 0 when the line did not fit. The no-view flag marks a module header NOVIEW.
int32_t pgmtt_put_line(PGM_TASK* task, const PGM_LINE& line, int32_t tag, int noView, int32_t capacity, char* buffer);

// The first line of a statement as its layout shows it, without indentation: false for a kind with no line.
bool pgmtt_first_line(const PGM_INFNODE* statement, PGM_LINE* line);

// Writes a whole module to an open stream; 0, PGM_SUCC_NOTAGGPHR, PGM_TELL_LINBUFFULL or PGM_TELL_IOERROR.
int pgmtt_write_module(PGM_TASK* task, const PGM_INFNODE* module, int aggregateReferences, int noView,
                       PGM_FSTREAM* stream, const char* fileName, int report, PGM_ERROR* error);

} // namespace vq7
