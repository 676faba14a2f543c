#include "Applications/Tools/Vistagen/DxfAnnouncedCounts.h"

#include <dxflib/dl_dxf.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace vistagen {

namespace {

struct CountGroup {
    const char* entity;
    unsigned groupCode;
};

// The groups whose number dxflib reserves memory for and walks (SPLINE 72-74, LWPOLYLINE 90, LEADER 76) or
// hands on as the number of items that follow (POLYLINE 90, HATCH 91, 93 and 95-98; 92 and 94 of a HATCH
// are a boundary's kind and a spline's degree, no counts).
constexpr CountGroup countGroups[] = {
    {"SPLINE", 72},     {"SPLINE", 73},   {"SPLINE", 74}, {"LWPOLYLINE", 90}, {"POLYLINE", 90},
    {"LEADER", 76},     {"HATCH", 91},    {"HATCH", 93},  {"HATCH", 95},      {"HATCH", 96},
    {"HATCH", 97},      {"HATCH", 98},
};

struct Announcement {
    std::string entity;
    unsigned groupCode = 0;
    long count = 0;
};

bool isCountGroup(const std::string& entity, unsigned groupCode)
{
    for (const CountGroup& group : countGroups)
        if (group.groupCode == groupCode && entity == group.entity)
            return true;
    return false;
}

// dxflib's own conversion of a group's text to a number (its toInt), which keeps a leading number and
// ignores what follows.
long leadingNumber(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

// The announcements that no file can hold (below 0) and the largest one, with the number of groups read.
class CountScan {
public:
    void take(unsigned groupCode, const std::string& value)
    {
        ++m_groups;
        // The library starts a new entity (or setting) at group 0 and group 9, named by the value.
        if (groupCode == 0 || groupCode == 9) {
            m_entity = value;
            return;
        }
        if (!isCountGroup(m_entity, groupCode))
            return;
        const Announcement announced{m_entity, groupCode, leadingNumber(value)};
        if (announced.count < 0 && !m_negative)
            m_negative = announced;
        if (!m_largest || announced.count > m_largest->count)
            m_largest = announced;
    }

    std::optional<Announcement> unheld() const
    {
        if (m_negative)
            return m_negative;
        if (m_largest && m_largest->count > m_groups)
            return m_largest;
        return std::nullopt;
    }

private:
    long m_groups = 0;
    std::string m_entity;
    std::optional<Announcement> m_negative;
    std::optional<Announcement> m_largest;
};

// The groups as the library's reader takes them: its own line reader, the code's line stripped of spaces and
// the value's not, and a group only when both lines were read, until the end of the file.
bool scanGroups(const std::string& path, CountScan& scan)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rt"), &std::fclose);
    if (!file)
        return false;
    std::string code;
    std::string value;
    do {
        if (DL_Dxf::getStrippedLine(code, DL_DXF_MAXLINE, file.get(), true) &&
            DL_Dxf::getStrippedLine(value, DL_DXF_MAXLINE, file.get(), false))
            scan.take(static_cast<unsigned>(static_cast<int>(leadingNumber(code))), value);
    } while (!std::feof(file.get()));
    return true;
}

} // namespace

bool DxfAnnouncedCounts::fitTheFile(const std::string& path, std::string& reason)
{
    CountScan scan;
    if (!scanGroups(path, scan))
        return true;
    const std::optional<Announcement> unheld = scan.unheld();
    if (!unheld)
        return true;
    reason = "a " + unheld->entity + " of the DXF file announces a count of " + std::to_string(unheld->count) +
             " (group " + std::to_string(unheld->groupCode) + ") that the file cannot hold.";
    return false;
}

} // namespace vistagen
