#include "Applications/Tools/Vrmlout/CWorkPieceData.h"

#include <fstream>
#include <istream>
#include <ostream>
#include <string>

namespace vrmlout {

bool CWorkPieceData::Load(std::istream& in)
{
    Clear();
    std::string line;
    while (std::getline(in, line)) {
        // A line is stored ended by LF alone: a CR kept at its end would be read as part of a CR LF end next
        // time, and the comment would shrink with every store.
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        CWorkPiecePoint point;
        std::size_t position = 0;
        point.ParseLine(line, position, true);
        m_points.push_back(std::move(point));
    }
    if (in.bad()) {
        Clear();
        return false;
    }
    return true;
}

bool CWorkPieceData::LoadFile(const std::filesystem::path& file)
{
    Clear();
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        return false;
    std::ifstream in(file, std::ios::binary);
    return in.is_open() && Load(in);
}

void CWorkPieceData::Store(std::ostream& out) const
{
    for (const CWorkPiecePoint& point : m_points)
        out << point.FormatLine() << '\n';
}

} // namespace vrmlout
