#include "Shared/LomarModel/LomarPrefixSums.h"

#include <bit>
#include <cstddef>

namespace kelvane {

namespace {

// The low bit of a one-based position is the length of the range its entry holds.
int LowBit(int position)
{
    return position & -position;
}

} // namespace

LomarPrefixSums::LomarPrefixSums(const std::vector<int>& values) : m_tree(values)
{
    for (int position = 1; position <= GetCount(); ++position) {
        const int parent = position + LowBit(position);
        if (parent <= GetCount())
            m_tree[static_cast<std::size_t>(parent - 1)] += m_tree[static_cast<std::size_t>(position - 1)];
    }
}

void LomarPrefixSums::Add(int index, int delta)
{
    for (int position = index + 1; position <= GetCount(); position += LowBit(position))
        m_tree[static_cast<std::size_t>(position - 1)] += delta;
}

void LomarPrefixSums::Append(int value)
{
    const int position = GetCount() + 1;
    // The new entry holds the values from its range's first index to the new one.
    const int rangeStart = position - LowBit(position);
    m_tree.push_back(value + SumTo(GetCount() - 1) - SumTo(rangeStart - 1));
}

int LomarPrefixSums::SumTo(int index) const
{
    int sum = 0;
    for (int position = index + 1; position > 0; position -= LowBit(position))
        sum += m_tree[static_cast<std::size_t>(position - 1)];
    return sum;
}

int LomarPrefixSums::FindFirstAbove(int total) const
{
    return FindFirst([total](int, int sum) { return sum > total; });
}

int LomarPrefixSums::HighestStep() const
{
    return static_cast<int>(std::bit_floor(static_cast<unsigned>(GetCount())));
}

std::vector<int> LomarPrefixSums::GetValues() const
{
    std::vector<int> values(m_tree.size());
    for (int index = 0; index < GetCount(); ++index)
        values[static_cast<std::size_t>(index)] = SumTo(index) - SumTo(index - 1);
    return values;
}

} // namespace kelvane
