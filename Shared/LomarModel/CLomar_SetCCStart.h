#pragma once
// SetCCStart: the distance before the path end at which the colour change starts. The program text
// holds the distance in metres; the model hands it out in millimetres.

#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/LomarNumberField.h"

namespace kelvane {

class CLomar_SetCCStart : public CLomar_Instruction {
public:
    CLomar_SetCCStart() : CLomar_SetCCStart("SetCCStart") {}

    int ParseString(const std::string& line) override;
    // Writes the stored distance into the argument lists.
    virtual void UpdateArguments();

    double GetDistance() const;
    void SetDistance(double millimetres);

protected:
    explicit CLomar_SetCCStart(const std::string& keyword);
    std::string FormatFields() const override;

private:
    LomarNumberField m_distanceMetres{0.0, "0"};
};

} // namespace kelvane
