/*
 * Reports errors raised on behalf of user code, either as recoverable ones tied to a recovery
 * number or as fatal ones written to the error log. real_report_user_error chooses the path by
 * whether a recovery name is given, and both paths gather their text in ReportLines, which expands
 * the special lines before the total is cut. The shared state lies in the data base: one
 * persistent counts the highest recovery number given out, and others hold the numbers of single
 * recovery names. A name gets its number the first time it is asked for.
 */
#include "SyntaxChecker/real.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/sdb.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace vq7 {

namespace {

// A name that a recovery persistent's name cannot hold any more of.
constexpr size_t kRecoveryNameMax = PGM_NAME_MAXLEN;

// The prefix alone names the counter kept by next_recovery; with a recovery name appended it names
// the persistent holding that name's number. The name must not be null, since it goes straight
// into a std::string.
std::string recovery_persistent(const char* name)
{
    std::string text = std::string(REAL_ERR_RECOVERY_NAME) + std::string(name).substr(0, kRecoveryNameMax);
    // The data base holds names of its own length; longer ones are cut to it.
    return text.substr(0, SDB_MAXNAME);
}

// False covers both a missing variable and a failed read. After success perid can be used for a
// following write, as next_recovery does; on failure number is left untouched.
bool read_number(int32_t sdbid, const char* name, int32_t* perid, int32_t* number)
{
    if (sdb_variable_find(sdbid, name, perid) != 0)
        return false;
    // The data base keeps the number as a float, which holds whole numbers exactly up to 16777216.
    float value = 0;
    if (sdb_variable_read(sdbid, *perid, &value) != 0)
        return false;
    *number = static_cast<int32_t>(value);
    return true;
}

// Gives back the number itself on success, so that callers can return the result directly.
int32_t create_number(int32_t sdbid, const char* name, int32_t number)
{
    const float value = static_cast<float>(number);
    int32_t perid = -1;
    return sdb_variable_create(sdbid, name, &value, sizeof value, &perid) == 0 ? number : ERROR;
}

// The counter holds the last number given out. If it cannot be read it is created with the first
// number; otherwise a stored 7 is overwritten with 8 and 8 is returned. The new number is handed
// out only once the data base has accepted it.
int32_t next_recovery(int32_t sdbid)
{
    int32_t perid = -1;
    int32_t highest = 0;
    if (!read_number(sdbid, REAL_ERR_RECOVERY_NAME, &perid, &highest))
        return create_number(sdbid, REAL_ERR_RECOVERY_NAME, REAL_ERR_FIRST_RECOVERY);
    const float next = static_cast<float>(highest + 1);
    return sdb_variable_write(sdbid, perid, &next) == 0 ? highest + 1 : ERROR;
}

// Walks outwards past system frames and routines that have a handler, to the nearest frame of user
// code; null when there is none.
PGM_RTNFRAME* user_frame(PGM_TASK* task)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    while (frame != nullptr && (frame->system || frame->routine->routine.handler != nullptr))
        frame = frame->outer;
    return frame;
}

const char* part_name(const PGM_SYMBOL* symbol)
{
    return symbol != nullptr && symbol->name[0] != '\0' ? symbol->name : "-";
}

// The lines of a report with the special lines expanded and each cut to its length; empty lines are left out.
class ReportLines {
public:
    // Both pointers are kept, not copied, so the task and the recovery name must outlive the
    // report.
    ReportLines(PGM_TASK* task, const char* recovery) : m_task(task), m_recovery(recovery) {}

    // False when a line may not be used in this report.
    bool add(const char* line)
    {
        if (line == nullptr || line[0] == '\0')
            return true;
        std::string text = line;
        // Special lines are recognised by their text, not by their address. The expansion comes
        // before the length check, so that expanded text is cut as well.
        if (text == REAL_ERR_STR_TASK) {
            text = real_taskname(m_task);
        } else if (text == REAL_ERR_STR_CONTEXT) {
            char context[REAL_CONTEXT_SIZE];
            real_context_text(m_task, context, sizeof context);
            text = context;
        } else if (text == REAL_ERR_STR_RECOVERY) {
            // Only a report without a recovery name, that is a fatal one, can fail here.
            if (m_recovery == nullptr)
                return false;
            text = m_recovery;
        }
        if (text.size() > REAL_ERR_LINE_MAX) {
            elog_writef("real", __LINE__, "Error string exceeds allowed length: %d characters", REAL_ERR_LINE_MAX);
            text.resize(REAL_ERR_LINE_MAX);
        }
        m_lines.push_back(text);
        return true;
    }

    // Cuts the lines, each with one character for its end, to the total a report holds.
    void limit()
    {
        size_t used = 0;
        for (size_t n = 0; n < m_lines.size(); ++n) {
            if (used + m_lines[n].size() + 1 <= REAL_ERR_TEXT_MAX) {
                used += m_lines[n].size() + 1;
                continue;
            }
            elog_writef("real", __LINE__, "Error message exceeds maximum length: %d", REAL_ERR_TEXT_MAX);
            // With a total of 20 and lines of 12 and 10 characters, the first uses 13 and the
            // second gets 20 - 13 - 1 = 6. Later lines are dropped, and so is this one if no room
            // is left.
            const size_t room = REAL_ERR_TEXT_MAX > used + 1 ? REAL_ERR_TEXT_MAX - used - 1 : 0;
            m_lines[n].resize(room);
            m_lines.resize(room > 0 ? n + 1 : n);
            return;
        }
    }

    const std::vector<std::string>& lines() const { return m_lines; }

private:
    PGM_TASK* m_task;
    const char* m_recovery;
    std::vector<std::string> m_lines;
};

// The record holds the task's name and as many lines as it has parameters and text room for.
void fill_record(PGM_TASK* task, int number, int kind, const std::vector<std::string>& lines, PGM_ERROR* record)
{
    memset(record, 0, sizeof *record);
    record->category = PGM_ERRCAT_WARNING;
    record->kind = kind;
    record->number = static_cast<uint16_t>(number);
    // Offset of the next free byte in the text. A two-character task name fills bytes 0 to 2 with
    // its terminator, so the next parameter starts at 3.
    size_t used = 0;
    auto append = [&](const std::string& text) {
        // The subtraction is unsigned and needs used below PGM_ERR_TEXTSIZE; the loop condition
        // below ensures that before each further append.
        const size_t length = std::min(text.size(), PGM_ERR_TEXTSIZE - used - 1);
        memcpy(record->text + used, text.data(), length);
        record->text[used + length] = '\0';
        PGM_ERRPARAM& param = record->param[record->count++];
        param.type = PGM_PARTYPE_STRING;
        param.textOffset = static_cast<uint32_t>(used);
        used += length + 1;
    };
    append(real_taskname(task));
    for (size_t n = 0; n < lines.size() && record->count < PGM_ERR_MAXPARAMS && used < PGM_ERR_TEXTSIZE; ++n)
        append(lines[n]);
}

// The error is raised before the recovery number is looked up, so it has been raised even when
// ERROR is returned.
int report_recoverable(PGM_TASK* task, int number, int kind, const char* recovery,
                       const char* const lines[REAL_ERR_LINES])
{
    ReportLines report(task, recovery);
    // The result of add can be ignored, because the recovery name is never null on this path.
    for (int n = 0; n < REAL_ERR_LINES; ++n)
        report.add(lines[n]);
    report.limit();
    PGM_ERROR record;
    fill_record(task, number, kind, report.lines(), &record);
    pgm_err_raise(task, PGM_ERRCAT_WARNING, &record);
    const int32_t errnum = real_errno_of(task, recovery);
    // The limit is read after real_errno_of, which may just have raised it: with a counter of 7
    // and a new name, both become 8.
    if (errnum < 0 || errnum > real_errno_max(task)) {
        elog_writef("real", __LINE__, "Unknown error recovery constant");
        return ERROR;
    }
    real_set_error(task, errnum, number);
    return OK;
}

int report_fatal(PGM_TASK* task, int number, const char* const lines[REAL_ERR_LINES])
{
    ReportLines report(task, nullptr);
    for (int n = 0; n < REAL_ERR_LINES; ++n) {
        if (!report.add(lines[n])) {
            elog_writef("real", __LINE__, "Not allowed to use REAL_ERR_STR_RECOVERY when fatal error");
            os_printf("SYS STOP ERROR - from %s,%d\n", "real", __LINE__);
            sys_fail = 0;
            return ERROR;
        }
    }
    report.limit();
    ELOG_WORDRECORD record{};
    record.category = PGM_ERRCAT_ERROR;
    record.number = static_cast<uint16_t>(number);
    // The words are bare pointers to the strings, so report must stay alive and unchanged until
    // elog_format_param has returned.
    record.word[record.count++] = reinterpret_cast<intptr_t>(real_taskname(task));
    for (const std::string& line : report.lines()) {
        if (record.count < PGM_ERR_MAXPARAMS)
            record.word[record.count++] = reinterpret_cast<intptr_t>(line.c_str());
    }
    const int status = elog_format_param(&record);
    if (status != OK)
        elog_writef("real", __LINE__, "Error in real_report_user_error: status = %d", status);
    return status;
}

} // namespace

int real_report_user_error(PGM_TASK* task, int number, int kind, const char* recovery,
                           const char* const lines[REAL_ERR_LINES])
{
    if (recovery != nullptr)
        return report_recoverable(task, number, kind, recovery, lines);
    return report_fatal(task, number, lines);
}

void real_err_pop(PGM_TASK* task)
{
    pgm_err_pop(task, 1, 0);
}

// Writes module, routine and called built-in as a path, with a dash for a part that is not known,
// for example /m/r/- when no built-in is running. Longer text is cut to size.
void real_context_text(PGM_TASK* task, char* buffer, int32_t size)
{
    const PGM_RTNFRAME* builtin = pgmexe_frame(task);
    const PGM_RTNFRAME* frame = user_frame(task);
    const PGM_SYMBOL* routine = frame != nullptr ? frame->routine : nullptr;
    const PGM_SYMBOL* module = routine != nullptr && routine->parent != nullptr &&
                                       routine->parent->kind == PGM_SYM_MODULE
                                   ? routine->parent
                                   : nullptr;
    // Only the innermost frame is looked at, since user_frame has already skipped any built-in.
    const PGM_SYMBOL* called =
        builtin != nullptr && builtin->routine->routine.handler != nullptr ? builtin->routine : nullptr;
    snprintf(buffer, static_cast<size_t>(size), "/%s/%s/%s", part_name(module), part_name(routine),
             part_name(called));
}

// Looks the name up and, if it has no number yet, takes the next one and stores it under the name.
// A negative result means that the data base refused one of the steps.
int32_t real_errno_of(PGM_TASK* task, const char* name)
{
    const int32_t sdbid = real_getdbid(task);
    const std::string persistent = recovery_persistent(name);
    int32_t perid = -1;
    int32_t number = 0;
    if (read_number(sdbid, persistent.c_str(), &perid, &number))
        return number;
    number = next_recovery(sdbid);
    return number < 0 ? number : create_number(sdbid, persistent.c_str(), number);
}

// Gives 0 when no recovery number has been handed out yet.
int32_t real_errno_max(PGM_TASK* task)
{
    int32_t perid = -1;
    int32_t highest = 0;
    return read_number(real_getdbid(task), REAL_ERR_RECOVERY_NAME, &perid, &highest) ? highest : 0;
}

} // namespace vq7
