/*
 * Hands the arguments after the program's name to the trace server.
 */
#include "Components/Trace/TorvoTrace/TorvoTraceServer.h"

int main(int argc, char** argv)
{
    return torvotrace::TorvoTraceServer().main(std::span<char* const>(argv + 1, argv + argc));
}
