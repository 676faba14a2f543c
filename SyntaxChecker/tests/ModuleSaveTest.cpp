/*
 * Tests saving, creating and erasing the modules of a task. Program text is loaded through the
 * fixture, a save or erase call is made, and the result is checked on both sides: the bytes of the
 * files on disk, and the file names, changed flags and symbols the task keeps. Modules loaded from
 * the program file are saved together in the task file, while a module loaded from its own file
 * goes back there. The failure tests check that a refused or incomplete save leaves the task's
 * records as they were.
 */
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmobjsave.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vq7::testing_support {
namespace {

// Expected at the start of the saved task files and module files alike, including the empty line
// that separates it from the first module.
const std::string kHeader = "%%%\n  VERSION:1\n  LANGUAGE:ENGLISH\n%%%\n\n";

// Binary mode keeps line ends as they are on disk, so the comparisons are byte for byte. A file
// that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names longer than the field are cut by snprintf, which still ends them with a null character.
PGM_SYMREF ref(const char* name)
{
    PGM_SYMREF r {};
    std::snprintf(r.name, sizeof r.name, "%s", name);
    return r;
}

class ModuleSave : public ConfiguredTask {
protected:
    std::string path(const char* name) const { return (m_folder.path() / name).string(); }

    // A failed lookup is only a non-fatal failure and returns null, so callers that dereference
    // the result must name a module that is loaded.
    PGM_SYMBOL* moduleSymbol(const char* name)
    {
        PGM_SYMBOL* symbol = nullptr;
        const PGM_SYMREF r = ref(name);
        EXPECT_EQ(pgmsym_find_mod(m_task, &r, &symbol), OK) << name;
        return symbol;
    }

    // Loads a module file of its own beside the task's program.
    void loadOwn(const char* name, const std::string& text)
    {
        // The module is loaded by pgm_mod_load from a path of its own, which is what later makes a
        // save send it back to that file.
        const std::string file = m_folder.write(name, text).string();
        PGM_SYMREF loaded {};
        ASSERT_EQ(pgm_mod_load(m_task, file.c_str(), &loaded), OK);
    }

    void writeEncoded(const std::string& file, const std::string& text)
    {
        PGM_FSTREAM stream {};
        ASSERT_NE(pgm_file_open_write(file.c_str(), 1, &stream), nullptr);
        // The text is passed as an argument to "%s", so a percent sign in it would not be taken
        // for a format.
        pgm_file_printf(nullptr, &stream, "%s", text.c_str());
        // Closing flushes the text to disk; the test loads the file straight afterwards.
        fclose(stream.file);
    }
};

TEST_F(ModuleSave, TheTaskFileHasTheHeaderThenEachModuleFollowedByALineBreak)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE a\n  VAR num x:=1;\nENDMODULE\nMODULE b\n  PROC p()\n    x:=2;\n  ENDPROC\n"
                                 "ENDMODULE\n"));
    // Set by hand so that the check at the end can see the save clear it.
    moduleSymbol("a")->module.changed = 1;
    const std::string file = path("saved.prg");
    EXPECT_EQ(pgm_task_save(m_task, file.c_str(), 0, 0), OK);
    // The second line break after each ENDMODULE belongs to the task file; a module saved to its
    // own file ends with a single one.
    EXPECT_EQ(readFile(file), kHeader + "MODULE a\n  VAR num x:=1;\nENDMODULE\n\n"
                                        "MODULE b\n  PROC p()\n    x:=2;\n  ENDPROC\nENDMODULE\n\n");
    // The new path is kept in two places, the task record and the task symbol, and a successful
    // save has to update both.
    EXPECT_EQ(pgm_task_record(m_task)->fileName, file);
    EXPECT_STREQ(m_task->taskSymbol->task.file, file.c_str());
    EXPECT_EQ(moduleSymbol("a")->module.changed, 0);
}

TEST_F(ModuleSave, AModuleOfItsOwnFileGoesThereAndLeavesTheHeaderAlone)
{
    ASSERT_EQ(configure(m_heap), OK);
    ASSERT_NO_FATAL_FAILURE(loadOwn("own.mod", "MODULE own\n  VAR num x:=1;\nENDMODULE\n"));
    // With the loaded file gone, finding it again proves that the save wrote it.
    std::filesystem::remove(path("own.mod"));
    const std::string file = path("saved.prg");
    // The only module went to its own file, so nothing was left for the task file; that is
    // reported as a success code, and the file is still made with its header.
    EXPECT_EQ(pgm_task_save(m_task, file.c_str(), 0, 0), PGM_SUCC_NOMODSAVED);
    EXPECT_EQ(readFile(file), kHeader);
    EXPECT_EQ(readFile(path("own.mod")), kHeader + "MODULE own\n  VAR num x:=1;\nENDMODULE\n");
}

TEST_F(ModuleSave, AnEncodedModuleWithoutItsOwnFileIsRefusedBeforeTheFileIsMade)
{
    ASSERT_EQ(configure(m_heap), OK);
    const std::string encoded = path("coded.prg");
    ASSERT_NO_FATAL_FAILURE(writeEncoded(encoded, "MODULE coded\n  VAR num x:=1;\nENDMODULE\n"));
    ASSERT_EQ(pgm_task_load(m_task, encoded.c_str(), 0), OK);
    const std::string file = path("saved.prg");
    EXPECT_EQ(pgm_task_save(m_task, file.c_str(), 0, 0), PGM_TELL_MODENCODE);
    // The refusal has to come before the file is opened, or an empty or partial file would be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ModuleSave, ANoViewModuleOfItsOwnFileIsSavedThroughTheRetryAndTheTaskSaveGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE a\n  VAR num x:=1;\nENDMODULE\n"));
    ASSERT_NO_FATAL_FAILURE(loadOwn("hidden.mod", "MODULE hidden(NOVIEW)\n  VAR num y:=2;\nENDMODULE\n"));
    const std::string file = path("saved.prg");
    EXPECT_EQ(pgm_task_save(m_task, file.c_str(), 0, 0), OK);
    // The task file holds module a alone, and the hidden module is written in readable form to its
    // own file.
    EXPECT_EQ(readFile(file), kHeader + "MODULE a\n  VAR num x:=1;\nENDMODULE\n\n");
    EXPECT_EQ(readFile(path("hidden.mod")), kHeader + "MODULE hidden(NOVIEW)\n  VAR num y:=2;\nENDMODULE\n");
}

TEST_F(ModuleSave, ALineTooLongStillWritesEveryModuleButRecordsNothing)
{
    std::string sum = "1";
    // Each round adds two characters to the first one, so the length stays odd and the loop ends
    // at 10101, an expression of 5051 ones.
    while (sum.size() < 10100)
        sum += "+1";
    ASSERT_NO_FATAL_FAILURE(load("MODULE big\n  VAR num x:=" + sum + ";\nENDMODULE\nMODULE small\n  VAR num y:=2;\n"
                                 "ENDMODULE\n"));
    moduleSymbol("small")->module.changed = 1;
    // Copied before the save, so that the comparison afterwards is with the name from loading.
    const std::string loadedFrom = pgm_task_record(m_task)->fileName;
    const std::string file = path("saved.prg");
    EXPECT_EQ(pgm_task_save(m_task, file.c_str(), 0, 0), PGM_TELL_LINBUFFULL);
    const std::string text = readFile(file);
    EXPECT_NE(text.find("MODULE big\n"), std::string::npos);
    EXPECT_NE(text.find("*** Line too long: line truncated ***\n"), std::string::npos);
    // The module after the overlong line must still be written whole, although the save as a whole
    // returns an error.
    EXPECT_NE(text.find("MODULE small\n  VAR num y:=2;\nENDMODULE\n\n"), std::string::npos);
    EXPECT_EQ(pgm_task_record(m_task)->fileName, loadedFrom);
    EXPECT_STREQ(m_task->taskSymbol->task.file, "");
    // The small module was written without trouble, yet it stays marked as changed because the
    // save did not succeed as a whole.
    EXPECT_EQ(moduleSymbol("small")->module.changed, 1);
}

TEST_F(ModuleSave, AModuleSavedToALongPathIsSavedAgainToThatWholePath)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE a\n  VAR num x:=1;\nENDMODULE\n"));
    // Appending an empty component leaves a trailing separator, so the padding below becomes the
    // file's name. The folder's path must be shorter than 146 characters; padding to 146 and
    // adding ".mod" gives exactly 150.
    std::string file = (m_folder.path() / "").string();
    while (file.size() < 146)
        file += "m";
    file += ".mod";
    ASSERT_EQ(file.size(), 150u);
    const PGM_SYMREF a = ref("a");
    ASSERT_EQ(pgm_mod_save(m_task, file.c_str(), 0, 0, 0, &a), OK);
    EXPECT_EQ(pgmobj_module_files(m_task, moduleSymbol("a")).file, file);
    std::filesystem::remove(file);
    // With no file name given, the module goes to the path recorded by the save before. The file
    // was removed first, so its return shows which path was used.
    EXPECT_EQ(pgm_mod_save(m_task, nullptr, 0, 0, 0, &a), OK);
    EXPECT_EQ(readFile(file), kHeader + "MODULE a\n  VAR num x:=1;\nENDMODULE\n");
    // A path cut to PGM_SYM_FILELEN characters would have made a file under this shorter name.
    EXPECT_FALSE(std::filesystem::exists(file.substr(0, PGM_SYM_FILELEN)));
}

TEST_F(ModuleSave, ASaveThatCannotWriteItsFileKeepsTheOldFileWhole)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE a\n  VAR num x:=1;\nENDMODULE\n"));
    const std::string old = "the old file, kept whole\n";
    const std::string readOnly = m_folder.write("readonly.prg", old).string();
    // permissions() replaces the whole set by default, so no write bit is left.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const std::string noFolder = path("missing/saved.prg");
    const PGM_SYMREF a = ref("a");
    EXPECT_EQ(pgm_task_save(m_task, readOnly.c_str(), 0, 0), PGM_TELL_FILNOTOPEN);
    EXPECT_EQ(pgm_mod_save(m_task, readOnly.c_str(), 0, 0, 0, &a), PGM_TELL_FILNOTOPEN);
    EXPECT_EQ(pgm_task_save(m_task, noFolder.c_str(), 0, 0), PGM_TELL_FILNOTOPEN);
    EXPECT_EQ(readFile(readOnly), old);
    // The refused module save must not record the read-only file as the module's own.
    EXPECT_EQ(moduleSymbol("a")->module.file[0], '\0');
}

TEST_F(ModuleSave, ANewModuleHoldsNothingButItsGeneratedName)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE a\n  VAR num x:=1;\nENDMODULE\n"));
    PGM_SYMREF created {};
    ASSERT_EQ(pgm_mod_create(m_task, &created), OK);
    // The new module is placed ahead of the one already loaded, and the saved file further down
    // has the same order.
    EXPECT_EQ(moduleNames(), (std::vector<std::string>{created.name, "a"}));
    EXPECT_EQ(created.name[0], '<');
    // A module that has never been saved counts as changed from the start.
    EXPECT_EQ(moduleSymbol(created.name)->module.changed, 1);
    const std::string file = path("saved.prg");
    EXPECT_EQ(pgm_task_save(m_task, file.c_str(), 0, 0), OK);
    EXPECT_EQ(readFile(file), kHeader + "MODULE <ID>\nENDMODULE\n\nMODULE a\n  VAR num x:=1;\nENDMODULE\n\n");
    EXPECT_EQ(pgm_mod_erase(m_task, &created), OK);
    EXPECT_EQ(moduleNames(), std::vector<std::string>{"a"});
}

// Gives the erase tests a suite name of their own while keeping the helpers of the save tests.
class ModuleErase : public ModuleSave {};

TEST_F(ModuleErase, AModuleGoesWithItsSymbols)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE a\n  VAR num x:=1;\nENDMODULE\nMODULE b\n  VAR num y:=2;\n  PROC p()\n"
                                 "    y:=3;\n  ENDPROC\nENDMODULE\n"));
    ASSERT_NE(pgmsym_lookup(m_task, m_task->taskSymbol, "y"), nullptr);
    const PGM_SYMREF b = ref("b");
    EXPECT_EQ(pgm_mod_erase(m_task, &b), OK);
    EXPECT_EQ(moduleNames(), std::vector<std::string>{"a"});
    // The module's own name has to go together with its data and its routine, while x of the other
    // module stays.
    for (const char* name : {"b", "y", "p"})
        EXPECT_EQ(pgmsym_lookup(m_task, m_task->taskSymbol, name), nullptr) << name;
    EXPECT_NE(pgmsym_lookup(m_task, m_task->taskSymbol, "x"), nullptr);
    const PGM_SYMREF a = ref("a");
    EXPECT_EQ(pgm_mod_erase(m_task, &a), OK);
    PGM_TASKGETREQ states {PGM_TASKGET_STATES, 0, {}, nullptr, nullptr};
    ASSERT_EQ(pgm_task_get(m_task, &states), OK);
    // Erasing the last module takes the task back to the empty state, without a separate erase of
    // the task.
    EXPECT_EQ(states.out[1], PGM_TASK_EMPTY);
}

TEST_F(ModuleErase, ATaskOfSystemModulesOnlyErasesNothingButForgetsItsProgramFile)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE s(SYSMODULE)\n  VAR num x:=1;\nENDMODULE\n"));
    // With 0 as the last argument system modules are kept; the same call with 1 further down
    // removes them too.
    EXPECT_EQ(pgm_task_erase(m_task, 0), PGM_SUCC_NOMODERASED);
    EXPECT_EQ(moduleNames(), std::vector<std::string>{"s"});
    // The program file is forgotten even though no module was erased.
    EXPECT_EQ(pgm_task_record(m_task)->fileName, "");
    PGM_TASKGETREQ states {PGM_TASKGET_STATES, 0, {}, nullptr, nullptr};
    ASSERT_EQ(pgm_task_get(m_task, &states), OK);
    EXPECT_EQ(states.out[1], PGM_TASK_LOADED);
    EXPECT_EQ(pgm_task_erase(m_task, 1), OK);
    EXPECT_TRUE(moduleNames().empty());
}

TEST_F(ModuleErase, AModuleTheExecutionUsesStays)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE a\n  VAR num x:=1;\n  PROC main()\n    x:=2;\n  ENDPROC\nENDMODULE\n"
                                 "MODULE b\n  VAR num y:=2;\nENDMODULE\n"));
    // The task is linked and initialised before the program pointer is put on main, which is what
    // brings module a into use.
    ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
    ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
    const PGM_TASKSETREQ onMain {PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "main"};
    ASSERT_EQ(pgm_task_set(m_task, &onMain), OK);
    const PGM_SYMREF a = ref("a");
    EXPECT_EQ(pgm_mod_erase(m_task, &a), PGM_TELL_ACTMOD);
    EXPECT_EQ(moduleNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(pgmsym_lookup(m_task, m_task->taskSymbol, "main"), nullptr);
    const PGM_SYMREF b = ref("b");
    // Module b takes no part in the execution, so it can be erased while a is held.
    EXPECT_EQ(pgm_mod_erase(m_task, &b), OK);
}

} // namespace
} // namespace vq7::testing_support
