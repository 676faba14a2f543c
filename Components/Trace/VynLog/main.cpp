/*
 * Runs the log server on the arguments after the program name.
 */
#include "Components/Trace/VynLog/VynLogServer.h"

int main(int argc, char** argv)
{
    return vynlog::VynLogServer().main(std::span<char* const>(argv + 1, argv + argc));
}
