// Any program text goes through the main program's mirror command without harm. What a mirror writes reads
// again; in the plane at 0 the mirror is its own inverse, so mirroring its output twice gives that output.
// The first byte of the input chooses the plane and the plane's place; the rest is the program file.

#include "fuzz/FuzzCheck.h"
#include "fuzz/LomarOpRun.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The mirror of text; false when the run failed.
bool mirrored(kelvanefuzz::LomarOpRun& lomarOp, const std::string& text, int plane, double offset, std::string& output)
{
    return lomarOp.run(text, output, [&](const std::string& input, const std::string& written) {
        return lomarOp.library().MirrorProgram(plane, offset, input, written);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static kelvanefuzz::LomarOpRun lomarOp;
    if (size == 0)
        return 0;
    const int plane = data[0] & 1;
    const double offset = (data[0] & 2) != 0 ? 125.5 : 0.0;
    const std::string program(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string once;
    if (!mirrored(lomarOp, program, plane, offset, once))
        return 0;
    std::string twice;
    kelvanefuzz::require(mirrored(lomarOp, once, plane, offset, twice), "a mirrored program mirrors again",
                         program + "\n-- mirrored:\n" + once);
    if (offset != 0.0)
        return 0;
    std::string thrice;
    kelvanefuzz::require(mirrored(lomarOp, twice, plane, offset, thrice) && thrice == once,
                         "a mirror in the plane at 0 is its own inverse",
                         program + "\n-- once:\n" + once + "\n-- three times:\n" + thrice);
    return 0;
}
