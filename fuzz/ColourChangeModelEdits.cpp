// Any program text, edited line by line and character by character the way the colour-change control reports it,
// leaves the colour-change model a parse of the whole edited text builds.

#include "fuzz/EditScriptInput.h"
#include "fuzz/FuzzCheck.h"

#include "Platform/Text/CodePage.h"
#include "Shared/ColourChangeModel/tests/ModelText.h"
#include "Shared/ColourChangeModel/tests/VectorLineSource.h"

#include <cstddef>
#include <cstdint>

namespace {

using kvcolourchange_testing::DescribeModel;
using kvcolourchange_testing::VectorLineSource;

std::u16string wide(const std::string& text)
{
    return platform::CodePage::ansiToUtf16(text);
}

std::string describeFresh(const std::vector<std::u16string>& lines)
{
    VectorLineSource fresh(lines);
    fresh.ParseAll(0);
    return DescribeModel(fresh.GetProgram());
}

std::string joined(const std::vector<std::u16string>& lines)
{
    std::string text;
    for (const std::u16string& line : lines)
        text += kvcolourchange_testing::Utf8(line) + "\n";
    return text;
}

void apply(VectorLineSource& host, const kelvanefuzz::LineEdit& edit)
{
    const int line = static_cast<int>(edit.line);
    switch (edit.kind) {
    case kelvanefuzz::LineEdit::insertLine:
        host.insertLine(line, wide(edit.text));
        break;
    case kelvanefuzz::LineEdit::removeLine:
        host.deleteLine(line);
        break;
    case kelvanefuzz::LineEdit::replaceLine:
        host.changeLine(line, wide(edit.text));
        break;
    case kelvanefuzz::LineEdit::editCharacter: {
        // The character edit works on the line's bytes in the code page the text was read in.
        const std::string bytes = platform::CodePage::utf16ToAnsi(host.lines()[edit.line]);
        host.changeLine(line, wide(kelvanefuzz::EditScriptInput::editedLine(bytes, edit.text)));
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelvanefuzz::EditScriptInput input(data, size);
    std::vector<std::u16string> lines;
    for (const std::string& line : input.lines())
        lines.push_back(wide(line));
    VectorLineSource host(lines);
    host.ParseAll(0);
    kelvanefuzz::LineEdit edit;
    for (int step = 0; step < 64 && input.next(host.lines().size(), edit); ++step) {
        apply(host, edit);
        const std::string kept = DescribeModel(host.GetProgram());
        const std::string fresh = describeFresh(host.lines());
        kelvanefuzz::require(kept == fresh, "the edited model is the model of the edited text",
                             joined(host.lines()) + "-- kept:\n" + kept + "-- fresh:\n" + fresh);
    }
    return 0;
}
