#include "support/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool counting = false;
thread_local size_t allocations = 0;
}  // namespace

// The replacements pair malloc with free themselves; GCC cannot see that through the inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// This file is linked into a test program only when it calls CountAllocations, and then these
// replace the program's allocation functions.
void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace norvane::test {

size_t CountAllocations(const std::function<void()>& work) {
  const size_t before = allocations;
  const bool was = counting;
  counting = true;
  work();
  counting = was;
  return allocations - before;
}

}  // namespace norvane::test
