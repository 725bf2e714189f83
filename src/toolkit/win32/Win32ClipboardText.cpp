/*
 * Collects text in a block of movable global memory, kept locked while it is filled, and gives the
 * block away at the end. Write and Place both append at used_ and get their room through Grow.
 * Take ends the text and returns the object to empty, so the destructor frees only a block that
 * nobody took.
 */
#include "toolkit/win32/Win32ClipboardText.h"

#include <algorithm>
#include <cstring>
#include <new>

Win32ClipboardText::~Win32ClipboardText() {
  if (memory_ == nullptr) return;
  if (data_ != nullptr) GlobalUnlock(memory_);
  GlobalFree(memory_);
}

void Win32ClipboardText::Grow(size_t capacity) {
  // Growing may move the block, so it is unlocked first, and pointers Place gave out earlier no
  // longer hold.
  if (data_ != nullptr) GlobalUnlock(memory_);
  data_ = nullptr;
  HGLOBAL memory = memory_ == nullptr ? GlobalAlloc(GMEM_MOVEABLE, capacity + 1)
                                      : GlobalReAlloc(memory_, capacity + 1, GMEM_MOVEABLE);
  if (memory == nullptr) {
    // The old block survives a failed growth; locking it again keeps the text so far usable.
    if (memory_ != nullptr) data_ = static_cast<char*>(GlobalLock(memory_));
    throw std::bad_alloc();
  }
  memory_ = memory;
  data_ = static_cast<char*>(GlobalLock(memory_));
  if (data_ == nullptr) throw std::bad_alloc();
  capacity_ = capacity;
}

void Win32ClipboardText::Reserve(int64_t size) {
  if (size <= 0 || used_ + static_cast<size_t>(size) <= capacity_) return;
  Grow(used_ + static_cast<size_t>(size));
}

char* Win32ClipboardText::Place(int64_t size) {
  if (size < 0) return nullptr;
  Reserve(size);
  char* place = data_ + used_;
  used_ += static_cast<size_t>(size);
  return place;
}

void Win32ClipboardText::Write(const char* data, size_t size) {
  // Grows by at least half, so small writes seldom reallocate: one byte beyond a full 8192 asks
  // for 8192 + 4096 + 4096 = 16384.
  if (used_ + size > capacity_) Grow(std::max(used_ + size, capacity_ + capacity_ / 2 + 4096));
  std::memcpy(data_ + used_, data, size);
  used_ += size;
}

HGLOBAL Win32ClipboardText::Take() {
  if (memory_ == nullptr) Grow(0);
  data_[used_] = '\0';
  GlobalUnlock(memory_);
  data_ = nullptr;
  // Shrinking gives back what a guess beyond the text took; the block stays where it is.
  if (capacity_ > used_ + 4096) {
    if (HGLOBAL smaller = GlobalReAlloc(memory_, used_ + 1, GMEM_MOVEABLE)) memory_ = smaller;
  }
  HGLOBAL memory = memory_;
  memory_ = nullptr;
  capacity_ = used_ = 0;
  return memory;
}
