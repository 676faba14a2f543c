#pragma once
// One selected programmed point: module, routine, movement in the routine's list of movements, point in
// that movement (a circular movement has two).

#include <string>

namespace kelvane {

class CSelection {
public:
    CSelection() = default;
    CSelection(std::string module, std::string routine, int movement, int point);
    virtual ~CSelection() = default;
    CSelection(const CSelection&) = default;
    CSelection& operator=(const CSelection&) = default;

    // Names equal without regard to case, indices equal.
    bool operator==(const CSelection& other) const;
    // Module and routine spelled exactly alike.
    bool IsInSameRoutine(const CSelection& other) const;

    std::string m_strModule;
    std::string m_strRoutine;
    int m_nMovement = -1;
    int m_nPoint = -1;
};

} // namespace kelvane
