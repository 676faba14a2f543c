#include "Components/Trace/TorvoTrace/CTraceQueueBudget.h"

namespace torvotrace {

CTraceQueueBudget::CTraceQueueBudget(std::size_t bound)
    : m_windows([bound] { return bound; }, com::SharedByteBudget::dividedAmongHolders)
{
}

CTraceQueueBudget& CTraceQueueBudget::forProcess()
{
    // Never destroyed: the windows' sender threads may outlive the statics of the process.
    static CTraceQueueBudget* budget = new CTraceQueueBudget(processBound);
    return *budget;
}

} // namespace torvotrace
