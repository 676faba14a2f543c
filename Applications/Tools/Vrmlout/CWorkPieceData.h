#pragma once
// The lines of one workpiece point file, comment lines included, in file order.

#include "Applications/Tools/Vrmlout/CWorkPiecePoint.h"

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace vrmlout {

class CWorkPieceData {
public:
    void Clear() { m_points.clear(); }
    std::size_t GetSize() const { return m_points.size(); }
    const CWorkPiecePoint& GetAt(std::size_t index) const { return m_points.at(index); }
    void Add(const CWorkPiecePoint& point) { m_points.push_back(point); }

    // Replaces the list by the lines of the stream (lines end with LF or CR LF; a last line without LF counts).
    // False, with an empty list, when the stream fails other than by its end.
    bool Load(std::istream& in);
    // False, with an empty list, when the file cannot be opened or read.
    bool LoadFile(const std::filesystem::path& file);
    // Every line followed by a line feed.
    void Store(std::ostream& out) const;

private:
    std::vector<CWorkPiecePoint> m_points;
};

} // namespace vrmlout
