#pragma once
// How far the reading of a DXF file has come, told now and then to whoever waits for it, who may ask it to stop.
// The reader passes over the file twice, once for its counts and once for its drawing; each pass is half the way.

#include <cstdint>
#include <cstdio>
#include <functional>

namespace vistagen {

class DxfReadProgress {
public:
    // done: the part of the whole read behind, from 0 to 1; answers false when the reading is to stop.
    using Report = std::function<bool(double done)>;

    // Tells nobody and never stops.
    DxfReadProgress() = default;
    explicit DxfReadProgress(Report report);

    // Whether to go on, at a group of the pass (0 the counts, 1 the drawing) that stands where file is; only
    // every so many groups is the report asked, as a group takes far less time than the asking. Once told to
    // stop, it stays stopped.
    bool goOn(int pass, std::FILE* file);
    bool stopped() const { return m_stopped; }

private:
    Report m_report;
    std::uint32_t m_groupsSinceReport = 0;
    bool m_stopped = false;
};

} // namespace vistagen
