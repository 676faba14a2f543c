#pragma once
// The programmed path of one routine: its length, the target at a distance along it, and the
// SetBrush lines that act on a stretch of it. Distances are millimetres along the moves, measured
// from the target of the first move. The object keeps where the last distance query ended, so that
// a series of growing distances (simulation, event placement) walks the moves once.

#include "Shared/LomarModel/CLomarRobtarget.h"

#include <string>

namespace kelvane {

class CLomar_Program;
class CLomar_Routine;

class LomarRoutinePath {
public:
    explicit LomarRoutinePath(const CLomar_Routine& routine) : m_routine(routine) {}

    double GetPathLength(const CLomar_Program& program) const;
    // A default robtarget beyond the path's end; moveIndex receives the index of the move reached.
    CLomarRobtarget GetPointAtDistance(const CLomar_Program& program, double distance, bool useCache,
                                       int* moveIndex = nullptr);
    // The SetBrush lines (indented, ";" and CR LF) of the paint moves that act between from and to.
    std::string GenerateSetBrushLines(const CLomar_Program& program, double from, double to) const;

private:
    const CLomar_Routine& m_routine;
    double m_cachedDistance = 0.0;
    int m_cachedMoveIndex = 0;
};

} // namespace kelvane
