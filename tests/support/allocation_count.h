// Counts the heap allocations a piece of code makes on the calling thread. A test program that
// uses it has every `operator new` go through the counter (tests/support/allocation_count.cpp).
#pragma once

#include <cstddef>
#include <functional>

namespace norvane::test {

// Runs `work` and returns how many allocations it made on this thread.
size_t CountAllocations(const std::function<void()>& work);

}  // namespace norvane::test
