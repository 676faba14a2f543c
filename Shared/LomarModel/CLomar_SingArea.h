#pragma once

#include "Shared/LomarModel/CLomar_Instruction.h"

namespace kelvane {

// SingArea: how the robot passes singular points, \Off, \Wrist or \Arm.
class CLomar_SingArea : public CLomar_Instruction {
public:
    static constexpr int kOff = 0;
    static constexpr int kWrist = 1;
    static constexpr int kArm = 2;

    CLomar_SingArea();

    int ParseString(const std::string& line) override;
    int GetMode() const { return m_nMode; }
    void SetMode(int mode) { m_nMode = mode; }

protected:
    std::string FormatFields() const override;
    bool IsModelledOptional(const std::string& name) const override;

private:
    int m_nMode = kOff;
};

} // namespace kelvane
