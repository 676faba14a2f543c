/*
 * Throttles progress reports while a file is read in two passes, turning the file position into a
 * fraction and latching the listener's request to stop.
 */
#include "Applications/Tools/Vistagen/DxfReadProgress.h"

#include <sys/stat.h>

#include <utility>

namespace vistagen {

namespace {

// Some milliseconds of reading between two reports, so that Cancel answers at once.
constexpr std::uint32_t groupsPerReport = 4096;

double partRead(std::FILE* file)
{
    struct stat status {};
    const long position = std::ftell(file);
    if (::fstat(::fileno(file), &status) != 0 || status.st_size <= 0 || position < 0)
        return 0;
    return double(position) / double(status.st_size);
}

} // namespace

DxfReadProgress::DxfReadProgress(Report report) : m_report(std::move(report)) {}

bool DxfReadProgress::goOn(int pass, std::FILE* file)
{
    if (m_stopped || !m_report || ++m_groupsSinceReport < groupsPerReport)
        return !m_stopped;
    m_groupsSinceReport = 0;
    // Halfway through the second pass (pass 1) this reports (1 + 0.5) / 2 = 0.75.
    m_stopped = !m_report((pass + partRead(file)) / 2);
    return !m_stopped;
}

} // namespace vistagen
