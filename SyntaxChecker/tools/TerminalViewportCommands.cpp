/*
 * Carries out the terminal's viewport and window commands by filling a zeroed set or get request
 * and sending it to the current task. The table at the end ties command names to handlers, which
 * read their arguments with defaults, send the request through set_request or get_request and
 * return its status; a status below OK is a failure. The two print commands are built from several
 * requests: they collect line texts first and print them once the reading has succeeded. Printing
 * the window scrolls the viewport, so its top is noted beforehand and restored afterwards.
 */
#include "SyntaxChecker/tools/TerminalViewportCommands.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmvpt.h"
#include "SyntaxChecker/tools/TerminalNames.h"
#include "SyntaxChecker/tools/TerminalTask.h"

#include <string>
#include <vector>

namespace vq7::terminal {

namespace {

// The line text a get request can hold: one byte of it ends the text.
constexpr int32_t PRINTED_COLUMNS = PGM_VPGET_TEXTBYTES - 1;

// Used in both directions: set_window turns a name into its code, and get_window prints the name
// of a code.
const NameTable WINDOW_KIND = {
    {"PGM_WINDOW_NONE", PGM_WINDOW_NONE}, {"PGM_WINDOW_CUTBUF", PGM_WINDOW_CUTBUF},
    {"PGM_WINDOW_MOD", PGM_WINDOW_MOD},   {"PGM_WINDOW_MTD", PGM_WINDOW_MTD},
    {"PGM_WINDOW_MDD", PGM_WINDOW_MDD},   {"PGM_WINDOW_RTN", PGM_WINDOW_RTN},
    {"PGM_WINDOW_RDD", PGM_WINDOW_RDD},   {"PGM_WINDOW_BODY", PGM_WINDOW_BODY},
    {"PGM_WINDOW_SMTS", PGM_WINDOW_SMTS}, {"PGM_WINDOW_BSMTS", PGM_WINDOW_BSMTS},
    {"PGM_WINDOW_ESMTS", PGM_WINDOW_ESMTS},
};

const NameTable WINDOW_DESTINATION = {
    {"PGM_VPDEST_TOPWIN", PGM_VPDEST_TOPWIN}, {"PGM_VPDEST_BOTWIN", PGM_VPDEST_BOTWIN},
    {"PGM_VPDEST_DELTA", PGM_VPDEST_DELTA},   {"PGM_VPDEST_OBJECT", PGM_VPDEST_OBJECT},
    {"PGM_VPDEST_STACK", PGM_VPDEST_STACK},   {"PGM_VPDEST_PREVPC", PGM_VPDEST_PREVPC},
    {"PGM_VPDEST_ERROR", PGM_VPDEST_ERROR},
};

// The task is looked up at each request, so a command acts on whichever task is current then;
// without one the result is that of no_task.
int set_request(PGM_VPSETREQ* request)
{
    PGM_TASK* task = current_task();
    return task != nullptr ? pgm_vp_set(task, request) : no_task();
}

int get_request(PGM_VPGETREQ* request)
{
    PGM_TASK* task = current_task();
    return task != nullptr ? pgm_vp_get(task, request) : no_task();
}

// The name is copied with the size of its field as the limit, and the member number is narrowed to
// 16 bits.
PGM_SYMREF name_ref(const std::string& name, int32_t member)
{
    PGM_SYMREF ref{};
    copy_name(ref.name, sizeof ref.name, name);
    ref.member = static_cast<int16_t>(member);
    return ref;
}

int set_viewport(const TerminalArguments& arguments)
{
    PGM_VPSETREQ request{};
    request.function = PGM_VPSET_VIEWPORT;
    request.vp = arguments.integer("vp", 1);
    return set_request(&request);
}

// The request carries the cut buffer, module and routine whatever kind is asked for; without
// arguments the routine is "main" and the module name is empty.
int set_window(const TerminalArguments& arguments)
{
    PGM_VPSETREQ request{};
    request.function = PGM_VPSET_WINDOW;
    request.typ = arguments.named("typ", WINDOW_KIND, PGM_WINDOW_NONE);
    request.cutbuf = arguments.integer("cutbuf", 0);
    request.module = name_ref(arguments.text("modnam", ""), arguments.integer("modnum", 0));
    request.routine = name_ref(arguments.text("rtnnam", "main"), arguments.integer("rtnnum", 0));
    return set_request(&request);
}

int set_window_position(const TerminalArguments& arguments)
{
    PGM_VPSETREQ request{};
    request.function = PGM_VPSET_WINPOS;
    request.typ = arguments.named("typ", WINDOW_DESTINATION, PGM_VPDEST_TOPWIN);
    request.delta = arguments.integer("delta", 0);
    // The sign flag counts for a relative move alone: delta=3 with negdelta=TRUE sends -3, while
    // any other destination sends 3 unchanged.
    if (request.typ == PGM_VPDEST_DELTA && arguments.truth("negdelta", false))
        request.delta = -request.delta;
    // The default frame is 1 here, but 0 in the commands that ask for a position.
    request.stackframe = arguments.integer("stackframe", 1);
    request.exlev = arguments.named("exlev", EXECUTION_LEVEL, PGM_EXLEV_NORMAL);
    return set_request(&request);
}

int set_size(const TerminalArguments& arguments)
{
    PGM_VPSETREQ request{};
    request.function = PGM_VPSET_SIZE;
    request.lines = arguments.integer("lines", 0);
    return set_request(&request);
}

int set_update(const TerminalArguments&)
{
    PGM_VPSETREQ request{};
    request.function = PGM_VPSET_UPDATE;
    return set_request(&request);
}

int set_collapse(const TerminalArguments& arguments)
{
    PGM_VPSETREQ request{};
    request.function = PGM_VPSET_COLLAPSE;
    request.collapse = arguments.truth("collapse", false) ? 1 : 0;
    return set_request(&request);
}

// A get request whose one number is printed with a format on success.
int print_number(int32_t function, const char* format)
{
    PGM_VPGETREQ request{};
    request.function = function;
    const int status = get_request(&request);
    // The number is passed as a long, so the format needs exactly one %ld.
    if (status >= OK)
        os_printf(format, static_cast<long>(request.number));
    return status;
}

int get_viewport(const TerminalArguments&)
{
    PGM_VPGETREQ request{};
    request.function = PGM_VPGET_VIEWPORT;
    const int status = get_request(&request);
    if (status >= OK)
        os_printf("\nCurrent viewport is %i", static_cast<int>(request.number));
    return status;
}

int get_window(const TerminalArguments&)
{
    PGM_VPGETREQ request{};
    request.function = PGM_VPGET_WINDOW;
    const int status = get_request(&request);
    if (status < OK)
        return status;
    print_name(WINDOW_KIND, request.kind);
    if (request.kind == PGM_WINDOW_CUTBUF)
        os_printf(" cut buffer %i", static_cast<int>(request.cutbuf));
    // These tests rely on the numeric order of the window codes: from PGM_WINDOW_MOD up a module
    // is printed, and from PGM_WINDOW_RTN up a routine as well. A new kind has to take a code that
    // fits this order.
    if (request.kind >= PGM_WINDOW_MOD)
        os_printf(" module %s %i", request.module.name, static_cast<int>(request.module.member));
    if (request.kind >= PGM_WINDOW_RTN)
        os_printf(" routine %s %i", request.routine.name, static_cast<int>(request.routine.member));
    // PGM_WINDOW_NONE has no line count to show, so its name stands alone.
    if (request.kind != PGM_WINDOW_NONE)
        os_printf("\nWindow has %ld line(s)", static_cast<long>(request.lines));
    return status;
}

int get_window_position(const TerminalArguments&)
{
    return print_number(PGM_VPGET_WINPOS, "\nViewport top is at window line %ld");
}

int get_size(const TerminalArguments&)
{
    return print_number(PGM_VPGET_SIZE, "\nViewport size is %ld lines");
}

// Reads part of one viewport line, with lines and columns counted from 1. The text is left
// untouched when the request fails.
int line_text(int32_t line, int32_t column, int32_t length, std::string* text)
{
    PGM_VPGETREQ request{};
    request.function = PGM_VPGET_DATA;
    request.vline = line;
    request.vcolumn = column;
    request.linlen = length;
    const int status = get_request(&request);
    if (status >= OK)
        *text = request.text;
    return status;
}

int get_data(const TerminalArguments& arguments)
{
    std::string text;
    const int status = line_text(arguments.integer("vline", 1), arguments.integer("vcolumn", 1),
                                 arguments.integer("linlen", 80), &text);
    if (status >= OK)
        os_printf("\nLine buffer \"%s\"", text.c_str());
    return status;
}

// Clears the caller's request before filling it, so nothing from earlier use is sent along.
int span_request(int32_t function, int32_t stackframe, int32_t exlev, PGM_VPGETREQ* request)
{
    *request = PGM_VPGETREQ{};
    request->function = function;
    request->stackframe = stackframe;
    request->exlev = exlev;
    return get_request(request);
}

// Where the object, the program pointer or the error stands in the viewport: start line and column, end line and
// column, printed after the caption on success.
int print_span(int32_t function, const TerminalArguments& arguments, const std::string& caption)
{
    PGM_VPGETREQ request{};
    const int status = span_request(function, arguments.integer("stackframe", 0),
                                    arguments.named("exlev", EXECUTION_LEVEL, PGM_EXLEV_NORMAL), &request);
    if (status >= OK)
        os_printf("\nViewport position of %s: %ld %ld %ld %ld", caption.c_str(), static_cast<long>(request.startLine),
                  static_cast<long>(request.startColumn), static_cast<long>(request.endLine),
                  static_cast<long>(request.endColumn));
    return status;
}

int get_object(const TerminalArguments& arguments)
{
    return print_span(PGM_VPGET_OBJECT, arguments, "current object");
}

int get_stack(const TerminalArguments& arguments)
{
    // Read here for the caption alone; print_span reads the same argument again for the request.
    // Both must keep the same default, or the caption would name another frame than the one asked
    // for.
    const int32_t frame = arguments.integer("stackframe", 0);
    return print_span(PGM_VPGET_STACK, arguments, "pc in stack frame " + std::to_string(frame));
}

int get_previous_pc(const TerminalArguments& arguments)
{
    return print_span(PGM_VPGET_PREVPC, arguments, "previous pc");
}

int get_error(const TerminalArguments& arguments)
{
    return print_span(PGM_VPGET_ERROR, arguments, "current Ikt error");
}

// A viewport line as printed: its text from column 1, or the notice for a line the server cannot print.
int printed_line(int32_t line, std::string* printed)
{
    std::string text;
    const int status = line_text(line, 1, PGM_VPGET_TEXTBYTES, &text);
    // Tested before the general status, and answered with OK, so that one unprintable line becomes
    // a notice and the callers' loops go on to the next line.
    if (status == PGM_TELL_LINNOTPRNT) {
        *printed = ">>>>> PGM_TELL_LINNOTPRNT <<<<<\n";
        return OK;
    }
    if (status >= OK)
        *printed = text + "\n";
    return status;
}

// The number is written even when the request fails, so callers test the status before they use
// it.
int number_of(int32_t function, int32_t* number)
{
    PGM_VPGETREQ request{};
    request.function = function;
    const int status = get_request(&request);
    *number = request.number;
    return status;
}

void print_contents(const char* title, const std::vector<std::string>& lines)
{
    os_printf("\n---------- %s contents, column %i - %i:\n", title, 1, static_cast<int>(PRINTED_COLUMNS));
    // The lines bring their own line feeds, and going through "%s" keeps a percent sign in program
    // text from being read as a format.
    for (const std::string& line : lines)
        os_printf("%s", line.c_str());
    os_printf("----------");
}

// A "#" goes in front of the column where the current object starts, when that lies on a printed line.
void mark_cursor(std::vector<std::string>* lines)
{
    PGM_VPGETREQ request{};
    // The mark is an extra: when the position cannot be had, the lines are printed without it and
    // the command still succeeds.
    if (span_request(PGM_VPGET_OBJECT, 0, PGM_EXLEV_NORMAL, &request) < OK)
        return;
    const auto line = static_cast<size_t>(request.startLine);
    const auto column = static_cast<size_t>(request.startColumn);
    // A negative position would become a huge size_t, which the upper limits here and below turn
    // away.
    if (line < 1 || line > lines->size() || column < 1)
        return;
    std::string& text = (*lines)[line - 1];
    // The size includes the line feed, so the column just after the last character is still
    // accepted. "abc" with its line feed has size 4: column 2 gives "a#bc", column 4 gives "abc#",
    // and column 5 leaves the line as it is.
    if (column <= text.size())
        text.insert(column - 1, 1, '#');
}

int print_viewport(const TerminalArguments&)
{
    // A closed window has no top line; its viewport may not have been given a size yet.
    int32_t top = 0;
    // The top itself is not used further; the request is made for its status, which ends the
    // command early when there is no position to report.
    if (int status = number_of(PGM_VPGET_WINPOS, &top); status < OK)
        return status;
    int32_t size = 0;
    if (int status = number_of(PGM_VPGET_SIZE, &size); status < OK)
        return status;
    std::vector<std::string> lines(static_cast<size_t>(size));
    for (int32_t line = 1; line <= size; ++line) {
        if (int status = printed_line(line, &lines[static_cast<size_t>(line - 1)]); status < OK)
            return status;
    }
    mark_cursor(&lines);
    print_contents("Viewport", lines);
    return OK;
}

int move_window(int32_t destination, int32_t delta)
{
    PGM_VPSETREQ request{};
    request.function = PGM_VPSET_WINPOS;
    request.typ = destination;
    request.delta = delta;
    return set_request(&request);
}

// Every line of the window, scrolling the viewport down from the window's top one line at a time.
int window_lines(int32_t count, int32_t size, std::vector<std::string>* lines)
{
    if (int status = move_window(PGM_VPDEST_TOPWIN, 0); status < OK)
        return status;
    int32_t top = 1;
    for (int32_t line = 1; line <= count; ++line) {
        while (line > top + size - 1) {
            const int32_t before = top;
            if (int status = move_window(PGM_VPDEST_DELTA, 1); status < OK)
                return status;
            // The top is asked for again instead of being counted up, since a move that succeeds
            // need not have changed it.
            if (int status = number_of(PGM_VPGET_WINPOS, &top); status < OK)
                return status;
            // A top that stays put means no further scrolling is possible. The walk ends with the
            // lines read so far; without this test the loop would never finish.
            if (top == before)
                return OK;
        }
        std::string printed;
        if (int status = printed_line(line - top + 1, &printed); status < OK)
            return status;
        lines->push_back(printed);
    }
    return OK;
}

int print_window(const TerminalArguments&)
{
    // The top is noted before window_lines moves the viewport and is needed again for the way
    // back.
    int32_t top = 0;
    if (int status = number_of(PGM_VPGET_WINPOS, &top); status < OK)
        return status;
    PGM_VPGETREQ window{};
    window.function = PGM_VPGET_WINDOW;
    if (int status = get_request(&window); status < OK)
        return status;
    int32_t size = 0;
    if (int status = number_of(PGM_VPGET_SIZE, &size); status < OK)
        return status;
    std::vector<std::string> lines;
    // The status is kept, not returned at once, so that the viewport is put back after a failed
    // walk too.
    const int status = window_lines(window.lines, size, &lines);
    // The viewport goes back to the top it had, whatever the walk reached.
    move_window(PGM_VPDEST_TOPWIN, 0);
    if (top > 1)
        move_window(PGM_VPDEST_DELTA, top - 1);
    if (status < OK)
        return status;
    print_contents("Window", lines);
    return OK;
}

} // namespace

TerminalCommandList viewport_commands()
{
    // The usage text prints these names and argument lists. An argument listed here should be
    // spelled exactly as its handler asks for it, as with "negdelta" in set_window_position.
    return {
        {"pgm_vp_set_vp", {"vp"}, set_viewport},
        {"pgm_vp_set_window", {"typ", "cutbuf", "modnam", "modnum", "rtnnam", "rtnnum"}, set_window},
        {"pgm_vp_set_winpos", {"typ", "delta", "stackframe", "exlev", "negdelta"}, set_window_position},
        {"pgm_vp_set_size", {"lines"}, set_size},
        {"pgm_vp_set_update", {}, set_update},
        {"pgm_vp_set_litagg", {"collapse"}, set_collapse},
        {"pgm_vp_get_vp", {}, get_viewport},
        {"pgm_vp_get_window", {}, get_window},
        {"pgm_vp_get_winpos", {}, get_window_position},
        {"pgm_vp_get_size", {}, get_size},
        {"pgm_vp_get_data", {"vline", "vcolumn", "linlen"}, get_data},
        {"pgm_vp_get_object", {}, get_object},
        {"pgm_vp_get_stack", {"stackframe"}, get_stack},
        {"pgm_vp_get_prevpc", {"exlev"}, get_previous_pc},
        {"pgm_vp_get_error", {}, get_error},
        {"privpt", {}, print_viewport},
        {"priwin", {}, print_window},
    };
}

} // namespace vq7::terminal
