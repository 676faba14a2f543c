#include "Applications/Tools/Vistagen/DxfAnnouncedCounts.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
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

// A count the library walks at the end of each entity of its kind: the last one announced, even by an entity far
// before, when the entity announces none.
struct WalkedCount {
    const char* entity;
    unsigned groupCode;
    long inEffect = 0;
    bool announcedHere = false;
};

// The library reserves and clears memory for each count announced and walks the walked counts in effect at each
// entity's end. Their sum is its work beside the reading; it grows with the square of the file when each of many
// entities announces or inherits a count as large as the whole file, so the sum, not each count alone, has to
// fit the groups the file holds.
class CountScan {
public:
    void take(unsigned groupCode, const std::string& value)
    {
        ++m_groups;
        // The library starts a new entity (or setting) at group 0 and group 9, named by the value.
        if (groupCode == 0 || groupCode == 9) {
            endEntity();
            m_entity = value;
            return;
        }
        if (m_entity == "LWPOLYLINE" && groupCode == 10 && m_vertexIndex < polylineVertices().inEffect - 1)
            ++m_vertexIndex;
        if (isCountGroup(m_entity, groupCode))
            announce(Announcement{m_entity, groupCode, leadingNumber(value)});
    }

    std::optional<std::string> unheldReason() const
    {
        const auto reasonOf = [](const Announcement& announced) {
            return "a " + announced.entity + " of the DXF file announces a count of " +
                   std::to_string(announced.count) + " (group " + std::to_string(announced.groupCode) +
                   ") that the file cannot hold.";
        };
        if (m_negative)
            return reasonOf(*m_negative);
        if (m_largest && m_largest->count > m_groups)
            return reasonOf(*m_largest);
        if (m_sum > m_groups)
            return "the counts the DXF file announces add up to " + std::to_string(m_sum) +
                   ", more than the file can hold.";
        return std::nullopt;
    }

private:
    void announce(const Announcement& announced)
    {
        if (announced.count < 0 && !m_negative)
            m_negative = announced;
        if (!m_largest || announced.count > m_largest->count)
            m_largest = announced;
        addToSum(announced.count);
        if (WalkedCount* walked = walkedOf(announced)) {
            walked->inEffect = announced.count;
            walked->announcedHere = true;
            if (walked == &polylineVertices())
                m_vertexIndex = -1;
        }
    }

    void endEntity()
    {
        // Both kinds of polyline cut the vertex count in effect to the vertices read since it was announced.
        if (m_entity == "LWPOLYLINE" || m_entity == "POLYLINE")
            polylineVertices().inEffect = std::min(polylineVertices().inEffect, m_vertexIndex + 1);
        for (WalkedCount& walked : m_walked) {
            if (m_entity == walked.entity && !walked.announcedHere)
                addToSum(walked.inEffect);
            walked.announcedHere = false;
        }
    }

    WalkedCount* walkedOf(const Announcement& announced)
    {
        for (WalkedCount& walked : m_walked)
            if (walked.groupCode == announced.groupCode && announced.entity == walked.entity)
                return &walked;
        return nullptr;
    }

    WalkedCount& polylineVertices() { return m_walked[3]; }

    void addToSum(long count)
    {
        if (count > 0)
            m_sum = count > std::numeric_limits<long>::max() - m_sum ? std::numeric_limits<long>::max()
                                                                     : m_sum + count;
    }

    long m_groups = 0;
    long m_sum = 0;
    std::string m_entity;
    std::optional<Announcement> m_negative;
    std::optional<Announcement> m_largest;
    WalkedCount m_walked[5] = {{"SPLINE", 72}, {"SPLINE", 73}, {"SPLINE", 74}, {"LWPOLYLINE", 90}, {"LEADER", 76}};
    long m_vertexIndex = -1;
};

// The groups as the library's reader takes them: its own line reader, the code's line stripped of spaces and
// the value's not, and a group only when both lines were read, until the end of the file.
bool scanGroups(const std::string& path, CountScan& scan, DxfReadProgress& progress)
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
    } while (!std::feof(file.get()) && progress.goOn(0, file.get()));
    return true;
}

} // namespace

bool DxfAnnouncedCounts::fitTheFile(const std::string& path, std::string& reason, DxfReadProgress& progress)
{
    CountScan scan;
    if (!scanGroups(path, scan, progress))
        return true;
    if (progress.stopped())
        return false;
    const std::optional<std::string> unheld = scan.unheldReason();
    if (!unheld)
        return true;
    reason = *unheld;
    return false;
}

} // namespace vistagen
