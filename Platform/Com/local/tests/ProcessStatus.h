#pragma once
// What /proc says of a process's memory, processor time and descriptors, for tests that bound what a peer makes
// a server hold or do.

#include "Platform/Testing/ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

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

// The processor time all threads of the process have used, in user and system mode together; 0 when it has
// gone.
inline std::chrono::milliseconds processorTime(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command name, which may hold spaces and ends at the last ')': the state is the
    // first, user time the 12th and system time the 13th.
    const auto afterName = line.rfind(')');
    if (afterName == std::string::npos)
        return {};
    std::istringstream fields(line.substr(afterName + 1));
    const std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
    if (values.size() < 13)
        return {};
    const long long ticks = std::stoll(values[11]) + std::stoll(values[12]);
    static const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    return std::chrono::milliseconds(ticks * 1000 / ticksPerSecond);
}

// The descriptors the process holds open; 0 when it has gone.
inline long openDescriptors(pid_t process)
{
    std::error_code error;
    std::filesystem::directory_iterator descriptors("/proc/" + std::to_string(process) + "/fd", error);
    return error ? 0 : std::distance(descriptors, std::filesystem::directory_iterator());
}

// Waits until the process is idle: no more descriptors open than resting, and its processor time unchanged since
// the last look. The processor time it has used by then, or nothing when it was not idle within the limit.
inline std::optional<std::chrono::milliseconds> processorTimeOnceIdle(pid_t process, long resting,
                                                                      std::chrono::steady_clock::duration limit)
{
    std::chrono::milliseconds spent = processorTime(process);
    const bool idle = testing_support::ChildProcess::waitUntil(
        [&] {
            const std::chrono::milliseconds now = processorTime(process);
            const bool still = now == spent;
            spent = now;
            return still && openDescriptors(process) <= resting;
        },
        limit);
    return idle ? std::optional(spent) : std::nullopt;
}

// The sanitizers' options for a server whose peak is measured: their quarantine would keep the memory it frees
// counted in its peak. Plain builds ignore them.
inline std::string sanitizerOptionsKeepingNoFreedMemory()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string(options ? options : "") + ":quarantine_size_mb=0";
}

} // namespace comlocaltest
