#pragma once

// A seam for testing a shortage of memory without one. The copy's buffer calls
// CheckAllocation() before it grows; after FailNextAllocation() that call throws std::bad_alloc
// once, as the allocator would. Nothing but a test arms it.
void FailNextAllocation();
void CheckAllocation();
