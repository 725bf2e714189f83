#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

// Every piece of list text and every output space keep this many bytes beyond their end, so that
// a short piece is copied with one fixed-size move instead of a call sized at run time.
constexpr size_t kListSlack = 32;

// A text with kListSlack readable bytes after it.
struct PaddedText {
  std::vector<char> bytes;
  size_t size = 0;

  void Assign(std::string_view text) {
    size = text.size();
    if (bytes.size() < size + kListSlack) bytes.resize(size + kListSlack);
    std::memcpy(bytes.data(), text.data(), size);
  }
  std::string_view View() const { return {bytes.data(), size}; }
};

// A piece that has kListSlack readable bytes after it, into space with as many after its end.
inline char* Put(char* out, std::string_view piece) {
  if (piece.size() <= kListSlack) {
    if (!piece.empty()) std::memcpy(out, piece.data(), kListSlack);
  } else {
    std::memcpy(out, piece.data(), piece.size());
  }
  return out + piece.size();
}

// Exactly size bytes, for patching inside text that must stay as it is around them.
inline void PutExact(char* out, const char* from, size_t size) {
  if (size >= 8 && size <= 16) {
    std::memcpy(out, from, 8);
    std::memcpy(out + size - 8, from + size - 8, 8);
  } else if (size >= 4 && size < 8) {
    std::memcpy(out, from, 4);
    std::memcpy(out + size - 4, from + size - 4, 4);
  } else if (size >= 2 && size < 4) {
    std::memcpy(out, from, 2);
    std::memcpy(out + size - 2, from + size - 2, 2);
  } else if (size == 1) {
    *out = *from;
  } else {
    std::memcpy(out, from, size);
  }
}
