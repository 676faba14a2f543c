#pragma once
// What a process's status in /proc says of its memory, for tests that bound what a peer makes a server hold.

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/types.h>

namespace comlocaltest {

// A line of /proc/<process>/status, such as "VmHWM", in bytes; 0 when the process has gone.
inline long long statusBytes(pid_t process, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string name;
    long long kib = 0;
    while (status >> name) {
        if (name == field + ":" && status >> kib)
            return kib * 1024;
    }
    return 0;
}

// The sanitizers' options for a server whose peak is measured: their quarantine would keep the memory it frees
// counted in its peak. Plain builds ignore them.
inline std::string sanitizerOptionsKeepingNoFreedMemory()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string(options ? options : "") + ":quarantine_size_mb=0";
}

} // namespace comlocaltest
