#include "generator/ListOutput.h"

#include <span>

namespace {

constexpr size_t kChunk = size_t{1} << 20;

}  // namespace

ListOutput::ListOutput(TextSink& sink, size_t most, bool holdLast)
    : sink_(&sink), need_(most + kListSlack + 1), holdLast_(holdLast) {
  NewSpace();
}

char* ListOutput::Flush(char* at, bool last) {
  if (sink_ == nullptr) return at;
  size_t size = static_cast<size_t>(at - begin_);
  const bool hold = !last && holdLast_ && size > 0;
  char held = 0;
  if (hold) held = begin_[--size];
  if (lent_) {
    sink_->Give(size);
  } else {
    sink_->Write(begin_, size);
  }
  if (last) return begin_;
  NewSpace();
  at = begin_;
  if (hold) *at++ = held;
  return at;
}

// A sink that passes the memory itself on lends it, to be filled to its end; otherwise the
// writer's own buffer is written out in chunks. It is not cleared first: every byte handed on
// has been written.
void ListOutput::NewSpace() {
  std::span<char> space = sink_->Lend(need_);
  lent_ = space.size() >= need_;
  if (lent_) {
    begin_ = space.data();
    end_ = begin_ + space.size();
    flushAt_ = end_;
  } else {
    if (!own_) own_ = std::make_unique_for_overwrite<char[]>(kChunk + need_);
    begin_ = own_.get();
    end_ = begin_ + kChunk + need_;
    flushAt_ = begin_ + kChunk;
  }
}
