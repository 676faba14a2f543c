#pragma once

#include "Components/Text/LomarOp/MoveStatement.h"

#include <cstddef>

namespace lomarop {

// PaintL and PaintLCSync: a move whose paint events \E1 to \E10 are mirrored with it.
class PaintLStatement : public MoveStatement {
public:
    explicit PaintLStatement(std::string_view firstText) : MoveStatement(StatementKind::PaintL, firstText) {}

    void Mirror(const MirrorRun& run) override;

private:
    void MirrorEvent(std::size_t valueAt, const MirrorRun& run);
};

} // namespace lomarop
