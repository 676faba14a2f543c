/*
 * Saves modules and whole programs to file, and erases, creates and renames modules. A save
 * gathers its text in memory through a PGM_FSTREAM and puts it in place of the target at the
 * commit, so a write that fails before that leaves the old file alone. File names, times and
 * change marks are recorded after the commit, so they describe what is really on disk. Modules
 * with a file of their own are kept out of the program file and saved separately. Erasing first
 * asks whether a frame, a pending call or an interrupt still uses the module.
 */
#include "SyntaxChecker/pgmobjsave.h"

#include "Platform/Files/SafeSaveWriter.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmobjcheck.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsymchanged.h"
#include "SyntaxChecker/pgmttline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace vq7 {

namespace {

constexpr int ATTR_SYSMODULE = 0;
constexpr int ATTR_NOVIEW = 1;
constexpr int PROGRAM_FILE_VERSION = 1;

bool is_system_module(const PGM_SYMBOL* module)
{
    return module->module.attribute[ATTR_SYSMODULE] != 0;
}

bool is_no_view(const PGM_SYMBOL* module)
{
    return module->module.attribute[ATTR_NOVIEW] != 0;
}

// A cell may have no item; callers treat the null this gives as a cell without a module.
PGM_SYMBOL* module_symbol(const PGM_INFCELL* cell)
{
    return cell->item != nullptr ? cell->item->word[0].sym : nullptr;
}

// The bytes of a file being saved are gathered in memory and put in the file's place only when they are complete.
class MemoryFile {
public:
    MemoryFile()
        : m_file(open_memstream(&m_bytes, &m_size))
    {
    }
    ~MemoryFile()
    {
        // The stream has to be closed before the buffer is freed, because closing still writes
        // into it.
        close();
        std::free(m_bytes);
    }
    // A copy would close the same stream and free the same buffer a second time.
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    FILE* file() const { return m_file; }
    // False when the bytes could not all be gathered.
    bool close()
    {
        // A repeated call gives the result of the first one, and a stream that never opened gives
        // false. That lets save_commit close early and the destructor close again.
        if (m_file == nullptr)
            return m_closed;
        m_closed = fclose(m_file) == 0;
        m_file = nullptr;
        return m_closed;
    }
    // Complete only after close: open_memstream brings pointer and size up to date when the stream
    // is flushed or closed.
    std::string_view bytes() const { return {m_bytes != nullptr ? m_bytes : "", m_size}; }

private:
    // The buffer and its size must be declared before m_file: members are initialised in this
    // order, and open_memstream, called for m_file, may already store into both. The other way
    // round, the initialisers here would wipe what it stored.
    char* m_bytes = nullptr;
    size_t m_size = 0;
    FILE* m_file;
    bool m_closed = false;
};

// A target file that takes the new bytes only on commit.
struct SaveTarget {
    // Text runs from the stream into the memory file, and from there into the writer when the save
    // is committed.
    platform::SafeSaveWriter writer;
    MemoryFile memory;
    PGM_FSTREAM stream {};
};

void file_error(PGM_TASK* task, const char* file, int report, PGM_ERROR* error, int fallback)
{
    // Keeps the system's own error number if there is one; the fallback makes sure the report does
    // not carry 0. For this to work, errno has to be cleared before the calls being judged.
    if (errno == 0)
        errno = fallback;
    pgm_err_file(task, file, report, error);
}

// Makes the temporary file beside the target and starts the stream: -1204 when the folder or file takes nothing.
int save_open(PGM_TASK* task, const char* file, int encode, int report, PGM_ERROR* error, SaveTarget* target)
{
    errno = 0;
    if (!target->writer.open(file)) {
        file_error(task, file, report, error, EACCES);
        return PGM_TELL_FILNOTOPEN;
    }
    // The stream writes to the memory file, while the target's name goes along as a separate
    // argument.
    if (target->memory.file() == nullptr || pgm_file_begin_write(target->memory.file(), file, encode,
                                                                 &target->stream) == nullptr) {
        file_error(task, file, report, error, EIO);
        return PGM_TELL_IOERROR;
    }
    return 0;
}

// Puts the gathered bytes in the target's place: -1206 when they cannot all be written.
int save_commit(PGM_TASK* task, const char* file, int report, PGM_ERROR* error, SaveTarget* target)
{
    errno = 0;
    // The order matters: closing completes the bytes, appending hands them over, and the commit is
    // reached only if both worked.
    if (!target->memory.close() || !target->writer.append(target->memory.bytes()) || !target->writer.commit()) {
        file_error(task, file, report, error, EIO);
        return PGM_TELL_IOERROR;
    }
    return 0;
}

int write_header(PGM_TASK* task, PGM_FSTREAM* stream)
{
    const char* language = pgm_language_name(task);
    // A doubled percent sign prints as one, so this writes three of them and a line end. The
    // header comes out as %%%, VERSION:1, LANGUAGE: with its name, %%% again and an empty line.
    if (pgm_file_printf(task, stream, "%%%%%%%s", "\n") < 0 ||
        pgm_file_printf(task, stream, "  VERSION:%i%s", PROGRAM_FILE_VERSION, "\n") < 0 ||
        pgm_file_printf(task, stream, "  LANGUAGE:%s%s", language != nullptr ? language : "unknown", "\n") < 0 ||
        pgm_file_printf(task, stream, "%%%%%%%s%s", "\n", "\n") < 0)
        return PGM_TELL_IOERROR;
    return 0;
}

int64_t file_time(const std::string& file)
{
    // Stays 0 when pgm_file_time stores nothing.
    time_t modified = 0;
    pgm_file_time(file.c_str(), &modified);
    return static_cast<int64_t>(modified);
}

// The symbol keeps as much of the name as its field holds; the task keeps the whole name, which later saves use.
void record_module_file(PGM_TASK* task, PGM_SYMBOL* module, const std::string& file)
{
    std::snprintf(module->module.file, sizeof module->module.file, "%.*s", PGM_SYM_FILELEN, file.c_str());
    // Read after the commit, so this is the time of the file just written.
    module->module.fileTime = file_time(file);
    // The persistents' values as saved become the mark a later change is told against.
    pgmsym_module_changed(task, module, 1);
    pgmobj_module_files(task, module).file = file;
}

void record_task_file(PGM_TASK* task, const std::string& file)
{
    PGM_SYMBOL* taskSymbol = task->taskSymbol;
    std::snprintf(taskSymbol->task.file, sizeof taskSymbol->task.file, "%.*s", PGM_SYM_FILELEN, file.c_str());
    taskSymbol->task.fileTime = file_time(file);
    PGM_TASKREC* record = pgm_task_record(task);
    // The record gets the whole name, while the symbol's field above may hold a cut one.
    record->fileName = file;
    record->fileTime = taskSymbol->task.fileTime;
}

bool goes_into_program_file(PGM_TASK* task, const PGM_SYMBOL* module, int saveSystem)
{
    return (saveSystem || !is_system_module(module)) && pgmobj_module_files(task, module).ownFile.empty();
}

int check_program_file_modules(PGM_TASK* task, int saveSystem)
{
    // Runs before any file is opened, so one module that cannot go in stops the save with nothing
    // written. Modules with their own file are passed over, as save_own_file can give them the
    // form they need.
    for (PGM_INFCELL* cell = pgmlnk_task_modules(task); cell != nullptr; cell = cell->next) {
        const PGM_SYMBOL* module = module_symbol(cell);
        if (module == nullptr || !goes_into_program_file(task, module, saveSystem))
            continue;
        if (pgmobj_module_files(task, module).encoded)
            return PGM_TELL_MODENCODE;
        if (is_no_view(module))
            return PGM_TELL_MODNOVIEW;
    }
    return 0;
}

// A module of its own file is saved there, allowed the encoded and no-view forms as far as it needs them.
int save_own_file(PGM_TASK* task, PGM_SYMBOL* module)
{
    // pgmobj_savemod finds its module by name, so the symbol is turned back into a reference.
    PGM_SYMREF name {};
    std::snprintf(name.name, sizeof name.name, "%s", module->name);
    const std::string ownFile = pgmobj_module_files(task, module).ownFile;
    int encode = 0;
    int noView = 0;
    // Starts with the plain form and allows more only when refused. A module both encoded and
    // no-view takes three calls: the first asks for encoding, the second for no-view, the third
    // saves. Each permission is given once, so the loop ends.
    for (;;) {
        const int status = pgmobj_savemod(task, ownFile.c_str(), 0, encode, noView, &name, 1, nullptr);
        if (status == PGM_TELL_MODENCODE && !encode)
            encode = 1;
        else if (status == PGM_TELL_MODNOVIEW && !noView)
            noView = 1;
        else
            return status;
    }
}

bool frame_uses(PGM_TASK* task, const PGM_RTNFRAME* frame, const PGM_SYMBOL* module)
{
    // Follows the chain outwards through the callers: a module is in use even if the routine now
    // running lies elsewhere.
    for (; frame != nullptr; frame = frame->outer) {
        if (pgmobj_module_of(task, frame->routine) == module)
            return true;
    }
    return false;
}

void after_erase(PGM_TASK* task)
{
    // Marks may point into what was erased, so they are checked before the task's state is set
    // anew.
    pgmobj_check_marks(task);
    pgm_task_state_set(task, pgmlnk_task_modules(task) != nullptr ? PGM_TASK_LOADED : PGM_TASK_EMPTY);
}

} // namespace

PGM_MODFILE& pgmobj_module_files(PGM_TASK* task, const PGM_SYMBOL* module)
{
    // Indexing makes an empty entry for a module that has none, so even a query can add one, and
    // callers get a reference they can write to.
    return pgm_task_record(task)->moduleFiles[module];
}

PGM_SYMBOL* pgmobj_module_of(PGM_TASK* task, PGM_SYMBOL* symbol)
{
    // The search starts with the symbol itself, so a module gives itself; null gives null.
    while (symbol != nullptr && symbol->kind != PGM_SYM_MODULE)
        symbol = pgmsym_parent(task, symbol);
    return symbol;
}

bool pgmobj_module_in_use(PGM_TASK* task, const PGM_SYMBOL* module)
{
    const int32_t state = pgm_state_get(task);
    // Frames, stack and interrupt slots count only while the task executes or is stopped; in other
    // states no module is held.
    if (task->exeState == nullptr || (state & (PGM_STATE_EXEC | PGM_STATE_STOPPED)) == 0)
        return false;
    // Starts at -1, so the stack loop below does nothing when no level has an entry. The levels
    // share one stack, so the highest top covers them all.
    int32_t top = -1;
    for (const PGM_EXLEVEL& level : task->exeState->levels) {
        if (frame_uses(task, level.frame, module))
            return true;
        top = level.top > top ? level.top : top;
    }
    // A call not yet bound to a frame names its routine in its entry.
    for (int32_t index = 0; index <= top && index < PGMEXE_STACK_ENTRIES; ++index) {
        if (pgmobj_module_of(task, task->exeState->stack[index].routine) == module)
            return true;
    }
    // An interrupt can still call its trap although no frame names it yet, so an allocated slot
    // keeps the trap's module in use.
    for (const PGM_INTSLOT& slot : task->exeState->slots) {
        if (slot.allocated && pgmobj_module_of(task, slot.trap) == module)
            return true;
    }
    return false;
}

int pgmobj_savemod(PGM_TASK* task, const char* file, int collapse, int encodeAllowed, int noViewAllowed,
                   const PGM_SYMREF* name, int report, PGM_ERROR* error)
{
    if (error != nullptr)
        *error = PGM_ERROR {};
    PGM_SYMBOL* module = nullptr;
    if (int status = pgmsym_find_mod(task, name, &module); status < 0)
        return status;
    // Both refusals come before the target is opened, and save_own_file relies on their statuses
    // to decide what to allow next.
    if (pgmobj_module_files(task, module).encoded && !encodeAllowed)
        return PGM_TELL_MODENCODE;
    if (is_no_view(module) && !noViewAllowed)
        return PGM_TELL_MODNOVIEW;
    SaveTarget target;
    // The permission also selects the form: with encodeAllowed set the file is written encoded,
    // even for a module that is not marked so.
    if (int status = save_open(task, file, encodeAllowed, report, error, &target); status != 0)
        return status;
    if (write_header(task, &target.stream) != 0) {
        file_error(task, file, report, error, EIO);
        return PGM_TELL_IOERROR;
    }
    const int written = pgmtt_write_module(task, static_cast<const PGM_INFNODE*>(module->node), collapse,
                                           noViewAllowed, &target.stream, file, report, error);
    // Only an I/O error gives up the file. Other negative results still commit what was written
    // and are returned afterwards.
    if (written == PGM_TELL_IOERROR)
        return written;
    if (int status = save_commit(task, file, report, error, &target); status != 0)
        return status;
    // An incomplete or encoded save is not recorded, so the module keeps its earlier file name,
    // time and change mark.
    if (written < 0 || encodeAllowed)
        return written;
    record_module_file(task, module, file);
    return written;
}

int pgmobj_savetask(PGM_TASK* task, const char* file, int collapse, int saveSystem, int report, PGM_ERROR* error)
{
    if (error != nullptr)
        *error = PGM_ERROR {};
    // Must come before save_open, so that a refused program leaves its file alone.
    if (int status = check_program_file_modules(task, saveSystem); status != 0)
        return status;
    SaveTarget target;
    if (int status = save_open(task, file, 0, report, error, &target); status != 0)
        return status;
    if (write_header(task, &target.stream) != 0) {
        file_error(task, file, report, error, EIO);
        return PGM_TELL_IOERROR;
    }
    int result = 0;
    std::vector<PGM_SYMBOL*> written;
    for (PGM_INFCELL* cell = pgmlnk_task_modules(task); cell != nullptr; cell = cell->next) {
        PGM_SYMBOL* module = module_symbol(cell);
        if (module == nullptr || (is_system_module(module) && !saveSystem))
            continue;
        // Saved as soon as it is reached, ahead of the program file's commit. If this fails, the
        // program file is not replaced, though own files saved earlier in the loop stay written.
        if (!pgmobj_module_files(task, module).ownFile.empty()) {
            if (int status = save_own_file(task, module); status < 0)
                return status;
            continue;
        }
        // A full line buffer does not stop the save: the status is remembered, the remaining
        // modules are still written and the file is committed. Other negative statuses end it
        // without a commit.
        const int status = pgmtt_write_module(task, cell->item, collapse, 0, &target.stream, file, report, error);
        if (status == PGM_TELL_LINBUFFULL)
            result = status;
        else if (status < 0)
            return status;
        if (pgm_file_printf(task, &target.stream, "\n") < 0) {
            file_error(task, file, report, error, EIO);
            return PGM_TELL_IOERROR;
        }
        written.push_back(module);
    }
    if (int status = save_commit(task, file, report, error, &target); status != 0)
        return status;
    // The file is in place by now, but a negative result keeps the task's file name and the change
    // marks as they were.
    if (result < 0)
        return result;
    record_task_file(task, file);
    for (PGM_SYMBOL* module : written)
        pgmsym_module_changed(task, module, 1);
    // Counts the modules in the program file alone: a program whose modules all have files of
    // their own gives this status too.
    return written.empty() ? PGM_SUCC_NOMODSAVED : 0;
}

int pgmobj_erasemod(PGM_TASK* task, PGM_SYMBOL* module)
{
    if (pgmobj_module_in_use(task, module))
        return PGM_TELL_ACTMOD;
    for (PGM_INFCELL* cell = pgmlnk_task_modules(task); cell != nullptr; cell = cell->next) {
        if (module_symbol(cell) == module) {
            pgmlnk_erase_module(task, cell);
            // The cell is gone after the erase, so the loop must not go on to read its link.
            break;
        }
    }
    after_erase(task);
    pgm_heap_tidy(task);
    return 0;
}

int pgmobj_eraseall(PGM_TASK* task, int eraseSystem)
{
    // Cells are collected first and erased together afterwards. One module in use therefore
    // refuses the whole request while everything is still there.
    std::vector<PGM_INFCELL*> doomed;
    for (PGM_INFCELL* cell = pgmlnk_task_modules(task); cell != nullptr; cell = cell->next) {
        PGM_SYMBOL* module = module_symbol(cell);
        // Cells without a module symbol do not match this test and are erased with the rest.
        if (module != nullptr && !eraseSystem && is_system_module(module))
            continue;
        if (module != nullptr && pgmobj_module_in_use(task, module))
            return PGM_TELL_ACTMOD;
        doomed.push_back(cell);
    }
    pgmlnk_erase_modules(task, doomed);
    if (!doomed.empty())
        after_erase(task);
    pgmlnk_task_relink(task, 1);
    PGM_TASKREC* record = pgm_task_record(task);
    // The program's file name is forgotten even when system modules remain or nothing was erased.
    record->fileName.clear();
    task->taskSymbol->task.file[0] = '\0';
    pgm_heap_tidy(task);
    return doomed.empty() ? PGM_SUCC_NOMODERASED : 0;
}

int pgmobj_create_module(PGM_TASK* task, PGM_SYMREF* name)
{
    char text[PGM_NAME_MAXLEN + 1];
    pgmsym_gen_name(task, PGM_SYM_MODULE, text);
    PGM_SYMBOL* module = pgmsym_new(task, PGM_SYM_MODULE, text);
    if (module == nullptr)
        return PGM_TELL_MEMFULL;
    // As the compiler leaves a module: outside every table with no count of its own until it is declared.
    module->refcount = 0;
    module->scope = pgmsym_table_new(task, PGM_SYMTAB_BUCKETS);
    module->parent = task->taskSymbol;
    // Each step depends on the one before, so a null cell stands for a failure anywhere in the
    // chain, and one clean-up covers them all.
    PGM_INFNODE* node = module->scope != nullptr ? pgminf_new(task, PGMINF_MOD) : nullptr;
    PGM_INFCELL* cell = node != nullptr ? pgminf_cell(task, node) : nullptr;
    if (cell == nullptr) {
        pgminf_free(task, &node);
        pgmsym_delete(task, &module);
        return PGM_TELL_MEMFULL;
    }
    node->word[0].sym = module;
    // The node's count, in addition to what the declaration below holds.
    pgmsym_ref(task, module);
    module->node = node;
    pgmsym_declare(task, task->taskSymbol, module);
    // The new module has never been saved, so it counts as changed from the start.
    module->module.changed = 1;
    PGM_INFCELL** list = &pgm_task_record(task)->taskNode->word[1].list;
    // Put at the front of the module list, so it comes first when the list is walked.
    cell->next = *list;
    *list = cell;
    pgm_task_state_set(task, PGM_TASK_LOADED);
    // The caller may pass null if it does not need the generated name.
    if (name != nullptr) {
        *name = PGM_SYMREF {};
        std::snprintf(name->name, sizeof name->name, "%s", module->name);
    }
    return 0;
}

int pgmobj_rename_module(PGM_TASK* task, PGM_SYMBOL* module, const char* name)
{
    PGM_SYMBOL* scope = module->parent != nullptr ? module->parent : task->taskSymbol;
    int local = 0;
    // Asked while the symbol is still entered, so that the module returns to the same table.
    pgmsym_local_flag(task, module, &local);
    // Held across the removal for the same reason as in any rename in place: the table's count may
    // be the last one.
    pgmsym_ref(task, module);
    pgmsym_remove(task, scope, module);
    std::snprintf(module->name, sizeof module->name, "%s", name);
    return pgmsym_enter(task, scope, module, local);
}

} // namespace vq7
