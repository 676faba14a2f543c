/*
 * Runs the reasons server with the arguments after the program name.
 */
#include "Components/Trace/VynReasons/VynReasonsServer.h"

int main(int argc, char** argv)
{
    return vynreasons::VynReasonsServer().main(std::span<char* const>(argv + 1, argv + argc));
}
