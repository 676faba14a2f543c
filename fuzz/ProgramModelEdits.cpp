// Any program text, edited line by line and character by character the way the text view reports it, leaves the
// program model a parse of the whole edited text builds; every declaration and instruction the model holds is
// written so that its line reads back the same.

#include "fuzz/EditScriptInput.h"
#include "fuzz/FuzzCheck.h"

#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"
#include "Shared/LomarModel/tests/ModelTextHost.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace {

using model_testing::ModelTextHost;

// Parses the lines in a new host in one go, so the dump owes nothing to the model that was kept up
// to date edit by edit.
std::string freshDump(const std::vector<std::string>& lines)
{
    ModelTextHost fresh(lines);
    fresh.ParseAll(kelvane::HintOrigin::text);
    return model_testing::DumpProgram(fresh.GetProgram());
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Carries out one edit through the host's line calls, so the host's model is updated in place and
// not parsed anew. An insertion or removal shifts the lines after it; the other two kinds keep the
// line count.
void apply(ModelTextHost& host, const kelvanefuzz::LineEdit& edit)
{
    const int line = static_cast<int>(edit.line);
    switch (edit.kind) {
    case kelvanefuzz::LineEdit::insertLine:
        host.InsertLines(line, {edit.text});
        break;
    case kelvanefuzz::LineEdit::removeLine:
        host.RemoveLines(line, 1);
        break;
    case kelvanefuzz::LineEdit::replaceLine:
        host.ChangeLine(line, edit.text);
        break;
    case kelvanefuzz::LineEdit::editCharacter:
        // Here edit.text is not the new line: editedLine combines it with the line as it stands
        // now, and the result goes in as a whole-line change.
        host.ChangeLine(line, kelvanefuzz::EditScriptInput::editedLine(host.GetLines()[edit.line], edit.text));
        break;
    }
}

// A statement the model writes back into its line reads as the same statement.
template <typename Item>
void requireReadsBack(ModelTextHost& host, Item& item, int line)
{
    const std::string written = item.FormatStatement();
    const std::unique_ptr<kelvane::CLomar_Item> reread = host.ParseLine(written, line);
    // The cast gives null when the text reads as nothing or as another kind of item. It would also
    // accept a class derived from Item, so the check below compares the exact types too, after the
    // null test because typeid throws on a null pointer.
    auto* same = dynamic_cast<Item*>(reread.get());
    kelvanefuzz::require(same != nullptr && typeid(*same) == typeid(item), "a written statement reads", written);
    // Sameness is judged on the written form: formatting the reread item must give the text it was
    // read from.
    kelvanefuzz::require(same->FormatStatement() == written,
                         "a written statement reads back the same", written);
}

// Goes through each module's data, then the instructions of each of its routines, and hands every
// item over with the line number the model holds for it.
void requireStatementsReadBack(ModelTextHost& host)
{
    const kelvane::CLomar_Program& program = host.GetProgram();
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const kelvane::CLomar_Module& module = *program.GetModuleAt(moduleIndex);
        for (int index = 0; index < module.GetDataCount(); ++index)
            requireReadsBack(host, *module.GetDataAt(index), module.GetDataAt(index)->GetLine());
        for (int routineIndex = 0; routineIndex < module.GetRoutineCount(); ++routineIndex) {
            const kelvane::CLomar_Routine& routine = *module.GetRoutineAt(routineIndex);
            for (int index = 0; index < routine.GetInstructionCount(); ++index)
                requireReadsBack(host, *routine.GetInstructionAt(index), routine.GetInstructionAt(index)->GetLine());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelvanefuzz::EditScriptInput input(data, size);
    ModelTextHost host(input.lines());
    host.ParseAll(kelvane::HintOrigin::text);
    kelvanefuzz::LineEdit edit;
    // The line count is asked for again at each step because the last edit may have changed it.
    // Each step parses the whole text afresh, so the limit of 64 bounds the work for one input.
    for (int step = 0; step < 64 && input.next(host.GetLines().size(), edit); ++step) {
        apply(host, edit);
        // Comparing after each edit makes a failure show the text right after the first edit where
        // the two models differ.
        const std::string kept = model_testing::DumpProgram(host.GetProgram());
        const std::string fresh = freshDump(host.GetLines());
        kelvanefuzz::require(kept == fresh, "the edited model is the model of the edited text",
                             joined(host.GetLines()) + "-- kept:\n" + kept + "-- fresh:\n" + fresh);
    }
    // Runs once on the final model, also when the input held no edits.
    requireStatementsReadBack(host);
    return 0;
}
