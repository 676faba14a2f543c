#pragma once
// A list of whole numbers whose sums from the start are read and whose single values are changed in
// logarithmic time (a binary indexed tree), so that a change near the start of a long list does not
// touch every later entry.

#include <vector>

namespace kelvane {

class LomarPrefixSums {
public:
    LomarPrefixSums() = default;
    explicit LomarPrefixSums(const std::vector<int>& values);

    int GetCount() const { return static_cast<int>(m_tree.size()); }
    void Add(int index, int delta);
    // A new last value, in logarithmic time.
    void Append(int value);
    // The sum of the values at 0 to index; 0 for an index below 0.
    int SumTo(int index) const;
    // The first index whose sum from the start exceeds the total; GetCount() when none does. Only for
    // values that are never negative.
    int FindFirstAbove(int total) const;
    // The first index the test accepts, given the index and its sum from the start; GetCount() when it
    // accepts none. The test must reject the indexes before some index and accept every index from it.
    template <typename Test>
    int FindFirst(Test accepts) const
    {
        int position = 0;
        int sum = 0;
        for (int step = HighestStep(); step > 0; step /= 2) {
            const int next = position + step;
            if (next > GetCount())
                continue;
            const int nextSum = sum + m_tree[static_cast<std::size_t>(next - 1)];
            if (!accepts(next - 1, nextSum)) {
                position = next;
                sum = nextSum;
            }
        }
        return position;
    }
    std::vector<int> GetValues() const;

private:
    int HighestStep() const;

    std::vector<int> m_tree;
};

} // namespace kelvane
