#pragma once
// A move instruction of a routine. No line of a colour-change file makes one; a model built over this one
// (with another ParseLine) may, and the routines keep them in their move list as well.

#include "Shared/ColourChangeModel/CLomar_Instruction.h"

namespace kvcolourchange {

class CLomar_Move : public CLomar_Instruction {
public:
    // Adds to counter the references this move makes to the point declaration of that name.
    virtual void CountPointReferences(std::u16string_view pointName, int& counter) const = 0;
    virtual std::u16string GetTargetName() const = 0;
    // The circle point of a circular move; empty for any other.
    virtual std::u16string GetCirclePointName() const { return {}; }

protected:
    using CLomar_Instruction::CLomar_Instruction;
};

} // namespace kvcolourchange
