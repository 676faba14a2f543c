#pragma once

#include "Shared/LomarModel/CLomar_Instruction.h"

namespace kelvane {

// ConfJ: whether joint moves keep the robot configuration, \On or \Off.
class CLomar_ConfJ : public CLomar_Instruction {
public:
    CLomar_ConfJ() : CLomar_ConfJ("ConfJ") {}

    int ParseString(const std::string& line) override;
    int GetMode() const { return m_nMode; }
    void SetMode(int mode) { m_nMode = mode; }

protected:
    explicit CLomar_ConfJ(const std::string& keyword);
    std::string FormatFields() const override;
    bool IsModelledOptional(const std::string& name) const override;

private:
    int m_nMode = 1;
};

} // namespace kelvane
