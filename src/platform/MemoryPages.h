#pragma once

#include <cstddef>

// Touches every page of a large fresh allocation from a few threads side by side. A first touch
// costs the kernel a page fault, and for a buffer of a gigabyte those faults taken one after the
// other, not the writing, would set the pace of filling it. Small buffers are left alone.
void TouchPages(char* data, size_t size);
