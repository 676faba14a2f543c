#pragma once

#include "Shared/LomarModel/CLomar_Move.h"

namespace kelvane {

// MoveL: a linear move, "MoveL [\Conc,]ToPoint,Speed[\V][\T],Zone[\Z],Tool[\WObj][\Corr]".
class CLomar_MoveL : public CLomar_Move {
public:
    CLomar_MoveL();

protected:
    CLomar_MoveL(int type, const std::string& keyword, int argumentCount);
    std::string FormatFields() const override;
};

} // namespace kelvane
