#include "SyntaxChecker/frontend/pgmcpltab.h"
#include "SyntaxChecker/pgmcplact.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/tests/CheckTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vq7 {
namespace {

// A rule that grammar.y names must have its action, or its value would be whatever its first symbol left in the
// slot. Reduced alone on a stack of empty values, every named rule has to reach its action instead of the internal
// error that a rule without one raises.
TEST(ReductionActions, EveryNamedRuleHasItsAction)
{
    testing_support::CheckTask check;
    auto actions = std::make_unique<PGMCPL_ACTIONS>();
    std::vector<PGM_TOKEN> tokens(PGMCPL_STACK_ENTRIES + 2);
    for (int rule = 1; rule <= PGMCPL_RULE_COUNT; ++rule) {
        if (pgmcpl_rule_passes_value[rule])
            continue;
        SCOPED_TRACE(rule);
        // A fragment parse: names become reference symbols, so no check runs over the empty values.
        pgmcpl_actions_init(actions.get(), check.task(), nullptr, check.sys(), 0);
        actions->resolve = 0;
        sys_fail = PGM_SYSFAIL_SOUND;
        pgmcpl_reduce(actions.get(), rule, 0, tokens.data());
        EXPECT_EQ(sys_fail, PGM_SYSFAIL_SOUND);
    }
    sys_fail = PGM_SYSFAIL_SOUND;
}

} // namespace
} // namespace vq7
