// Any program line the grid control is given: when its array reads as a table, the table written back reads as
// the same table, and writing that again gives the same text, so saving an edited grid twice changes nothing.
// The control itself, given the line and asked for it back unedited, answers the line as it was given.

#include "fuzz/FuzzCheck.h"

#include "Components/Controls/Cellgrid/control/ArrayText.h"
#include "Components/Controls/Cellgrid/control/CCellgridCtrl.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Text/CodePage.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using cellgridcontrol::ArrayText;
using cellgridcontrol::CCellgridCtrl;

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

void requireUneditedLineComesBack(const std::string& line)
{
    makeApplication();
    com::ComPtr<CELLGRIDLib::_DCellgrid> control;
    kelvanefuzz::require(com::ComObject<CCellgridCtrl>::createFor(com::interfaceId<CELLGRIDLib::_DCellgrid>(),
                                                                  control.putVoid()) == S_OK,
                         "a grid control is made");
    const BSTR given(platform::CodePage::utf8ToUtf16(line));
    SHORT loaded = -1;
    control->SetLineString(given, &loaded);
    if (loaded != 0)
        return;
    BSTR answered;
    kelvanefuzz::require(control->GetLineString(&answered) == S_OK && answered.text() == given.text(),
                         "an unedited line comes back as it was given",
                         line + "\n-- given back:\n" + answered.toUtf8());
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
    requireUneditedLineComesBack(platform::CodePage::ansiToUtf8(std::string(line)));
    return 0;
}
