// lomarop: tries the operations library by hand, calling it as the main program does.
//   lomarop mirror PLANE OFFSET IN OUT
//   lomarop offset COMPONENT ARITHMETIC VALUE IN OUT
// Every value passes the filter. Exit code 0 when the library reports success, 1 when it does not,
// 2 for a usage error.

#include "Platform/Text/NumberText.h"
#include "Shared/LomarOp/LomarOpClient.h"

#include <cstdio>
#include <string>
#include <string_view>

using lomarop_client::LomarOpClient;
using platform::NumberText;

namespace {

constexpr int kSucceeded = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

int Usage()
{
    std::fprintf(stderr,
                 "usage: lomarop mirror PLANE OFFSET IN OUT\n"
                 "       lomarop offset COMPONENT ARITHMETIC VALUE IN OUT\n"
                 "PLANE: 0 mirrors in the XZ plane (y changes), 1 in the YZ plane (x changes); OFFSET in mm.\n"
                 "COMPONENT: 0-2 x, y, z; 3-5 angles about z, y, x; 6-11 eax_a-eax_f.\n"
                 "ARITHMETIC: 0 add, 1 subtract, 2 multiply, 3 divide, 4 at least, 5 at most.\n");
    return kUsageError;
}

// The whole argument must be the number.
bool ReadInt(const char* text, int& value)
{
    // The %n stores how many characters were read and does not count in the result. For "12mm" the
    // length is 2 and text[2] is 'm', so the argument is refused.
    int length = 0;
    return NumberText::scan(text, "%i%n", &value, &length) == 1 && text[length] == '\0';
}

bool ReadDouble(const char* text, double& value)
{
    int length = 0;
    return NumberText::scan(text, "%lf%n", &value, &length) == 1 && text[length] == '\0';
}

// Only a result of 1 is a success; the message goes to stderr with the number the library gave.
int Report(int result, const char* what)
{
    if (result == 1)
        return kSucceeded;
    std::fprintf(stderr, "lomarop: %s failed (result %d)\n", what, result);
    return kFailed;
}

// The output is opened only once the input has opened, so a wrong input name leaves the output
// untouched.
int OpenFiles(LomarOpClient& library, const char* input, const char* output)
{
    if (library.SetInputFileName(input) != 1)
        return Report(0, "opening the input");
    if (library.SetOutputFileName(output) != 1)
        return Report(0, "opening the output");
    return kSucceeded;
}

int Mirror(LomarOpClient& library, char** arguments)
{
    int plane = 0;
    double offset = 0.0;
    // The numbers are read before the library is called, so a usage error opens no file.
    if (!ReadInt(arguments[0], plane) || !ReadDouble(arguments[1], offset))
        return Usage();
    // The selection comes before the files are opened, because the library's FilterClear closes
    // files that are already open.
    library.SelectAllValues();
    if (const int opened = OpenFiles(library, arguments[2], arguments[3]); opened != kSucceeded)
        return opened;
    return Report(library.Mirror(plane, 0, offset), "mirror");
}

int Offset(LomarOpClient& library, char** arguments)
{
    int component = 0;
    int arithmetic = 0;
    double value = 0.0;
    if (!ReadInt(arguments[0], component) || !ReadInt(arguments[1], arithmetic) || !ReadDouble(arguments[2], value))
        return Usage();
    // As in Mirror, the filter is set first. The operation has to be set before OperationsDo,
    // which reads it for each statement.
    library.SelectAllValues();
    library.OperationsAdd(component, arithmetic, value);
    if (const int opened = OpenFiles(library, arguments[3], arguments[4]); opened != kSucceeded)
        return opened;
    // Fails too when a selected value could not be changed: component 0 with arithmetic 3 and
    // value 0 divides x by 0, the target keeps its text and the exit code is 1, although the run
    // goes through to its end.
    return Report(library.OperationsDo(), "offset");
}

} // namespace

int main(int argumentCount, char** arguments)
{
    // With no arguments the command is empty, matches neither name and leads to the usage text.
    const std::string_view command = argumentCount > 1 ? arguments[1] : "";
    // The counts include the program name and the command: 2 + 4 arguments for mirror, 2 + 5 for
    // offset. The functions index their arguments without checking, so these tests are what keeps
    // them in bounds.
    const bool mirror = command == "mirror" && argumentCount == 6;
    const bool offset = command == "offset" && argumentCount == 7;
    if (!mirror && !offset)
        return Usage();

    LomarOpClient library(LomarOpClient::DefaultLibrary());
    if (!library.IsLoaded()) {
        std::fprintf(stderr, "lomarop: %s\n", library.Error().c_str());
        return kFailed;
    }
    // Skips the program name and the command, so that index 0 is the first argument of the
    // command.
    return mirror ? Mirror(library, arguments + 2) : Offset(library, arguments + 2);
}
