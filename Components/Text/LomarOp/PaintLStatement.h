#pragma once

#include "Components/Text/LomarOp/MoveStatement.h"

#include <cstddef>
#include <vector>

namespace lomarop {

// PaintL and PaintLCSync: a move whose paint events \E1 to \E10 are mirrored with it.
class PaintLStatement : public MoveStatement {
public:
    explicit PaintLStatement(std::string_view text) : MoveStatement(StatementKind::PaintL, text) {}

    void Mirror(const MirrorRun& run) override;

private:
    void MirrorEvent(std::size_t valueAt, const MirrorRun& run);

    // Kept with the statement, which the parser recycles, so that the options of a run take no allocations.
    std::vector<StatementText::Option> m_options;
};

} // namespace lomarop
