#pragma once

#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/LomarNumberField.h"

namespace kelvane {

// WaitWObj: waits for a work object on the conveyor, optionally at a distance (\RelDist).
class CLomar_WaitWObj : public CLomar_Instruction {
public:
    CLomar_WaitWObj();

    int ParseString(const std::string& line) override;
    const std::string& GetWObjName() const { return m_strWObj; }
    int HasRelDist() const { return m_nRelDistGiven; }
    double GetRelDist() const { return m_relDist.Value(); }
    void SetRelDist(double relDist);

protected:
    std::string FormatFields() const override;
    bool IsModelledOptional(const std::string& name) const override;

private:
    std::string m_strWObj;
    int m_nRelDistGiven = 0;
    LomarNumberField m_relDist{0.0, "0"};
};

} // namespace kelvane
