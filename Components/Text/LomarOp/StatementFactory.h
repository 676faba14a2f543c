#pragma once
// The keyword table: which statement a leading keyword starts, and the statement of each kind.

#include "Components/Text/LomarOp/Statement.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lomarop {

class StatementFactory {
public:
    // Keywords match without regard to case.
    static std::optional<StatementKind> KindOfKeyword(std::string_view word);
    // The kinds that LOCAL may stand before.
    static bool MayBeLocal(StatementKind kind);
    // The instructions whose values a run changes.
    static bool ChangesValues(StatementKind kind);
    static std::unique_ptr<Statement> Create(StatementKind kind, std::string_view text);
};

} // namespace lomarop
