#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>

#include "generator/ListPieces.h"
#include "platform/TextSink.h"

// The space the list writer makes its text in, moved along by the writer's cursor. Buffered, the
// text goes to a sink in steps: into space the sink lends when it passes memory on, else into a
// buffer of its own written out in chunks. In place, the space is a range of the text's own
// memory, never written at or beyond its limit.
class ListOutput {
 public:
  // No step of the writer adds more than `most` bytes. With holdLast, the last byte made stays
  // behind at every flush but the last, as the next line end may take back a cell's tab.
  ListOutput(TextSink& sink, size_t most, bool holdLast);
  ListOutput(char* out, char* limit) : begin_(out), limit_(limit) {}
  ListOutput(const ListOutput&) = delete;
  ListOutput& operator=(const ListOutput&) = delete;

  // Where the writer starts.
  char* Begin() const { return begin_; }

  // Room for size more bytes (and the slack of a fixed-size copy) after `at`; returns where the
  // writer goes on. In place, only templates are written, exactly their size.
  char* Reserve(char* at, size_t size) {
    if (sink_ == nullptr) {
      if (static_cast<size_t>(limit_ - at) < size) {
        throw std::logic_error("the list's item sizes disagree");
      }
      return at;
    }
    if (at >= flushAt_ || at + size + kListSlack > end_) return Flush(at, false);
    return at;
  }

  // The text made up to `at` goes to the sink, and the next is made in fresh space.
  char* Flush(char* at, bool last);

 private:
  void NewSpace();

  TextSink* sink_ = nullptr;
  size_t need_ = 0;
  bool holdLast_ = false;
  std::unique_ptr<char[]> own_;
  bool lent_ = false;
  char* begin_ = nullptr;
  char* end_ = nullptr;
  char* limit_ = nullptr;
  char* flushAt_ = nullptr;
};
