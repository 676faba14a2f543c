/*
 * Counts in one atomic shared by all threads; relaxed order publishes no other data with the
 * count.
 */
#include "Shared/ObjectModel/TreeChanges.h"

#include <atomic>

namespace kvshared {

namespace {

std::atomic<std::uint64_t> changes{0};

} // namespace

void TreeChanges::note() { changes.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t TreeChanges::current() { return changes.load(std::memory_order_relaxed); }

} // namespace kvshared
