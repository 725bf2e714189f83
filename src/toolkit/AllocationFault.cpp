/*
 * Keeps one flag that makes a single allocation check fail.
 */
#include "toolkit/AllocationFault.h"

#include <new>

namespace {

bool armed = false;

}  // namespace

void FailNextAllocation() {
  armed = true;
}

void CheckAllocation() {
  if (!armed) return;
  // Cleared before the throw, so the next check passes.
  armed = false;
  throw std::bad_alloc();
}
