// Any program line the grid control is given: when its array reads as a table, the table written back reads as
// the same table, and writing that again gives the same text, so saving an edited grid twice changes nothing.
// The control itself, given the line and asked for it back unedited, answers the line as it was given; with its
// first cell offset, it answers the line with the edited table in place of the array and every other byte as
// given, and with that edit undone, the line as it was given.

#include "fuzz/FuzzCheck.h"

#include "Components/Controls/Cellgrid/control/ArrayText.h"
#include "Components/Controls/Cellgrid/control/CCellgridCtrl.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Text/CodePage.h"

#include <QApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using cellgridcontrol::ArrayText;
using cellgridcontrol::CCellgridCtrl;
using cellgridcontrol::CellTable;

// The control draws its grid in a window of its own; no display is needed for that.
void makeApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_GridArray";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication application(argc, argv);
}

void requireTableReadsBack(std::string_view line)
{
    const auto span = ArrayText::Find(line);
    if (!span)
        return;
    const auto table = ArrayText::Read(line.substr(span->start, span->end - span->start + 1));
    if (!table)
        return;
    const std::string written = ArrayText::Write(*table);
    const auto reread = ArrayText::Read(written);
    kelvanefuzz::require(reread && *reread == *table, "a written table reads back as itself",
                         std::string(line) + "\n-- written:\n" + written);
    kelvanefuzz::require(ArrayText::Write(*reread) == written, "a table written twice is written alike", written);
}

// A control that took the line; none when it refused it.
com::ComPtr<CELLGRIDLib::_DCellgrid> controlWith(const std::string& line)
{
    makeApplication();
    com::ComPtr<CELLGRIDLib::_DCellgrid> control;
    kelvanefuzz::require(com::ComObject<CCellgridCtrl>::createFor(com::interfaceId<CELLGRIDLib::_DCellgrid>(),
                                                                  control.putVoid()) == S_OK,
                         "a grid control is made");
    SHORT loaded = -1;
    control->SetLineString(BSTR(platform::CodePage::utf8ToUtf16(line)), &loaded);
    return loaded == 0 ? control : com::ComPtr<CELLGRIDLib::_DCellgrid>();
}

std::string lineOf(CELLGRIDLib::_DCellgrid& control)
{
    BSTR answered;
    kelvanefuzz::require(control.GetLineString(&answered) == S_OK, "the control answers its line");
    return answered.toUtf8();
}

void requireUneditedLineComesBack(const std::string& line)
{
    const auto control = controlWith(line);
    if (!control)
        return;
    const std::string answered = lineOf(*control);
    kelvanefuzz::require(answered == line, "an unedited line comes back as it was given",
                         line + "\n-- given back:\n" + answered);
}

bool sameButFirstCell(const CellTable& edited, const CellTable& table)
{
    return edited.rows == table.rows && edited.columns == table.columns &&
           edited.bracketedRows == table.bracketedRows && edited.cells.size() == table.cells.size() &&
           std::equal(edited.cells.begin() + (edited.cells.empty() ? 0 : 1), edited.cells.end(),
                      table.cells.begin() + (table.cells.empty() ? 0 : 1));
}

// The current cell after loading is the first: the offset edits it when it holds a number.
void requireEditedLineKeepsTheRest(const std::string& line)
{
    const auto control = controlWith(line);
    if (!control)
        return;
    control->OffsetSelection(1.0, VARIANT_FALSE);
    const std::string saved = lineOf(*control);
    const ArrayText::Span span = *ArrayText::Find(line);
    const std::string_view before = std::string_view(line).substr(0, span.start);
    const std::string_view after = std::string_view(line).substr(span.end + 1);
    const std::string shown = line + "\n-- edited:\n" + saved;
    kelvanefuzz::require(saved.size() >= before.size() + after.size() && saved.starts_with(before) &&
                             saved.ends_with(after),
                         "an edited line keeps the text around its array", shown);
    const auto table = ArrayText::Read(std::string_view(line).substr(span.start, span.end - span.start + 1));
    const auto edited =
        ArrayText::Read(std::string_view(saved).substr(before.size(), saved.size() - before.size() - after.size()));
    kelvanefuzz::require(edited && sameButFirstCell(*edited, *table),
                         "an edited line holds the table with its first cell edited", shown);
    control->UndoEdit();
    const std::string undone = lineOf(*control);
    kelvanefuzz::require(undone == line, "an edit undone gives the line back as it was given",
                         shown + "\n-- undone:\n" + undone);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The control refuses files beyond 16 MiB; a line of a few kilobytes shows every shape of array.
    if (size > 64 * 1024)
        return 0;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    requireTableReadsBack(line);
    // The bytes are program text, in the ANSI code page as the host reads it.
    const std::string programLine = platform::CodePage::ansiToUtf8(std::string(line));
    requireUneditedLineComesBack(programLine);
    requireEditedLineKeepsTheRest(programLine);
    return 0;
}
