// A stand-in for the program-operations library: it notes every call and writes the notes as the output file
// when Mirror is called. A negative offset makes Mirror fail.

#include <cstdio>
#include <fstream>
#include <string>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string calls;
std::string outputFile;

void note(const std::string& call)
{
    calls += call + "\n";
}

} // namespace

#ifndef FAKE_WITHOUT_FILTER_CLEAR
FAKE_EXPORT void FilterClear()
{
    calls.clear();
    note("FilterClear");
}
#endif

FAKE_EXPORT void FilterIncludeImmediateData()
{
    note("FilterIncludeImmediateData");
}

FAKE_EXPORT void FilterIncludeAllAutonamed()
{
    note("FilterIncludeAllAutonamed");
}

FAKE_EXPORT void FilterIncludeAllNamed()
{
    note("FilterIncludeAllNamed");
}

FAKE_EXPORT int SetInputFileName(const char* path)
{
    note(std::string("SetInputFileName ") + path);
    return 1;
}

FAKE_EXPORT int SetOutputFileName(const char* path)
{
    outputFile = path;
    note(std::string("SetOutputFileName ") + path);
    return 1;
}

FAKE_EXPORT int Mirror(int plane, int reserved, double offset)
{
    char call[64];
    std::snprintf(call, sizeof call, "Mirror(%d, %d, %g)", plane, reserved, offset);
    note(call);
    std::ofstream(outputFile, std::ios::binary) << calls;
    return offset < 0 ? 0 : 1;
}
