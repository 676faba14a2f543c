#include "Components/Trace/TorvoTrace/CTraceQueueBudget.h"

#include <utility>

namespace torvotrace {

namespace {

// A shared line and what it took from the budget, which goes back with the line's last holder.
struct ChargedLine {
    CTraceLine line;
    CTraceQueueBudget::Charge charge;
};

} // namespace

CTraceQueueBudget::Charge::~Charge()
{
    if (m_budget)
        m_budget->giveBack(m_bytes);
}

CTraceQueueBudget::Charge::Charge(Charge&& other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr)), m_bytes(std::exchange(other.m_bytes, 0))
{
}

CTraceQueueBudget::Charge& CTraceQueueBudget::Charge::operator=(Charge&& other) noexcept
{
    if (this != &other) {
        if (m_budget)
            m_budget->giveBack(m_bytes);
        m_budget = std::exchange(other.m_budget, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

CTraceQueueBudget& CTraceQueueBudget::forProcess()
{
    static CTraceQueueBudget budget(processBound);
    return budget;
}

CTraceQueueBudget::Charge CTraceQueueBudget::take(std::size_t bytes)
{
    std::size_t used = m_inUse.load();
    do {
        if (used != 0 && (used > m_bound || bytes > m_bound - used))
            return Charge();
    } while (!m_inUse.compare_exchange_weak(used, used + bytes));
    return Charge(*this, bytes);
}

std::shared_ptr<const CTraceLine> CTraceQueueBudget::share(const CTraceLine& line)
{
    Charge charge = take(line.bytes() + lineOverhead);
    if (!charge)
        return nullptr;
    const auto held = std::make_shared<ChargedLine>(ChargedLine{line, std::move(charge)});
    return std::shared_ptr<const CTraceLine>(held, &held->line);
}

CTraceQueueBudget::Charge CTraceQueueBudget::place()
{
    return take(placeCost);
}

} // namespace torvotrace
