// Any program text goes through the main program's offset operation without harm. What an offset writes reads
// again, and on its own output an offset and its opposite cancel: moving the output back and then forth again
// gives that output. The first byte of the input chooses the component (a coordinate of the position or an
// external axis) and the second the amount; the rest is the program file.

#include "fuzz/FuzzCheck.h"
#include "fuzz/LomarOpRun.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr int added = 0;
constexpr int subtracted = 1;
// x, y and z of the position, then the six external axes.
constexpr int components[] = {0, 1, 2, 6, 7, 8, 9, 10, 11};

bool offset(kelvanefuzz::LomarOpRun& lomarOp, const std::string& text, int component, int arithmetic, double amount,
            std::string& output)
{
    return lomarOp.run(text, output, [&](const std::string& input, const std::string& written) {
        lomarop_client::LomarOpClient& library = lomarOp.library();
        library.SelectAllValues();
        if (const int result = library.SetInputFileName(input); result != kelvanefuzz::LomarOpRun::succeeded)
            return result;
        if (const int result = library.SetOutputFileName(written); result != kelvanefuzz::LomarOpRun::succeeded)
            return result;
        library.OperationsClear();
        if (const int result = library.OperationsAdd(component, arithmetic, amount);
            result != kelvanefuzz::LomarOpRun::succeeded)
            return result;
        return library.OperationsDo();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static kelvanefuzz::LomarOpRun lomarOp;
    if (size < 2)
        return 0;
    const int component = components[data[0] % std::size(components)];
    const double amount = (static_cast<int>(data[1]) - 128) * 0.5;
    const std::string program(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string once;
    if (!offset(lomarOp, program, component, added, amount, once))
        return 0;
    std::string back;
    kelvanefuzz::require(offset(lomarOp, once, component, subtracted, amount, back), "a moved program moves again",
                         program + "\n-- moved:\n" + once);
    std::string again;
    kelvanefuzz::require(offset(lomarOp, back, component, added, amount, again) && again == once,
                         "on its own output an offset and its opposite cancel",
                         program + "\n-- moved:\n" + once + "\n-- back:\n" + back + "\n-- again:\n" + again);
    return 0;
}
