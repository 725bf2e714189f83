#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Where the list text goes as it is made: a string for the clipboard, standard output for the
// command-line generator.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(const char* data, size_t size) = 0;
  // A sink that keeps the whole text is told its exact size first, so that it allocates once;
  // working the size out costs a pass over the items, which a stream does not need.
  virtual bool KeepsText() const { return false; }
  virtual void Reserve(int64_t) {}
};

class StringSink : public TextSink {
 public:
  explicit StringSink(std::string& text) : text_(text) {}
  void Write(const char* data, size_t size) override { text_.append(data, size); }
  bool KeepsText() const override { return true; }
  void Reserve(int64_t size) override { text_.reserve(text_.size() + static_cast<size_t>(size)); }

 private:
  std::string& text_;
};
