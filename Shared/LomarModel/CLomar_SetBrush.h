#pragma once
// SetBrush: sets the paint brush at once, or triggered where the path crosses a position along an
// axis (X, Y, Z or the conveyor).

#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/Math/CVector3.h"

namespace kelvane {

class CLomar_SetBrush : public CLomar_Instruction {
public:
    static constexpr int kNoTrigger = -1;
    static constexpr int kConveyorAxis = 3;

    CLomar_SetBrush();

    int ParseString(const std::string& line) override;
    // Writes the fields into the argument lists. Arguments of other axes already there stay.
    virtual void UpdateArguments();

    int GetBrushNumber() const { return m_nBrushNumber; }
    void SetBrushNumber(int brushNumber) { m_nBrushNumber = brushNumber; }
    int GetApplicator() const { return m_nApplicator; }
    void SetApplicator(int applicator) { m_nApplicator = applicator; }
    int GetTriggerAxis() const { return m_nTriggerAxis; }
    void SetTriggerAxis(int triggerAxis) { m_nTriggerAxis = triggerAxis; }
    double GetTriggerPosition() const { return m_dTriggerPosition; }
    void SetTriggerPosition(double triggerPosition) { m_dTriggerPosition = triggerPosition; }
    int HasNoTrigger() const { return m_nTriggerAxis == kNoTrigger ? 1 : 0; }
    // (0,1,0) for Y, (0,0,1) for Z, (1,0,0) for every other axis, the conveyor and no trigger included.
    kvmath::CVector3 GetTriggerAxisVector() const;

protected:
    std::string FormatFields() const override;
    bool IsModelledOptional(const std::string& name) const override;

private:
    int m_nBrushNumber = 0;
    int m_nApplicator = 0;
    int m_nTriggerAxis = kNoTrigger;
    double m_dTriggerPosition = 0.0;
};

} // namespace kelvane
