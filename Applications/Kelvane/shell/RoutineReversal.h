#pragma once
// Rewrites a routine's body so that its path runs backwards: the points go back through the moves from the
// last to the first, the brush numbers of the paint events follow the points, and the lines between the
// moves keep their places before the move they stood above.

#include <string>
#include <vector>

namespace kelvane {

class CKelvaneDoc;
class CLomar_Move;
class CLomar_PaintL;
class CLomar_Routine;

class RoutineReversal {
public:
    explicit RoutineReversal(CKelvaneDoc& document) : m_document(document) {}

    // Nothing changes without the routine or its moves, for a routine with PaintLCSync, or when the user does
    // not want its SetBrush lines commented out. Events named by a declaration keep their brush.
    void Reverse(const std::string& routineName);

private:
    // The point and brush lists of the moves in order; false when a move is missing.
    bool Gather(const CLomar_Routine& routine);
    std::string FirstMoveLine(CLomar_Move& first);
    // The lines from the last move's up to the routine's first line, in the reversed order.
    void ReverseBody(const CLomar_Routine& routine, int first);
    void RefillMove(CLomar_Move& move);
    void RenumberBrushes(CLomar_PaintL& paint);
    std::string TakeLastPoint();
    // Puts the model back as the unchanged text has it.
    void Restore();

    CKelvaneDoc& m_document;
    std::vector<std::string> m_points;
    std::vector<std::string> m_brushes;
    std::string m_pending;
    std::string m_result;
    bool m_hasSetBrush = false;
    // Told in the status bar: the user did not ask for brush numbers to change.
    int m_changedBrushes = 0;
};

} // namespace kelvane
