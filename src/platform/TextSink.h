#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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
  // The whole text's memory, size bytes, for the writer to fill itself in place of Write; asked
  // only of a sink that keeps the text, for a text of ASCII alone, before anything is written,
  // once the writer knows it will fill every byte. Nothing when the sink cannot give it.
  virtual char* Place(int64_t) { return nullptr; }
  // A sink that passes memory on without copying it (a pipe can take the pages themselves) lends
  // the space the text is made in: at least `least` bytes, or none for a sink that takes copies
  // through Write. Give hands over the first `size` bytes of the space last lent, which the
  // writer never touches again.
  virtual std::span<char> Lend(size_t /*least*/) { return {}; }
  virtual void Give(size_t /*size*/) {}
};

class StringSink : public TextSink {
 public:
  explicit StringSink(std::string& text) : text_(text) {}
  void Write(const char* data, size_t size) override { text_.append(data, size); }
  bool KeepsText() const override { return true; }
  void Reserve(int64_t size) override { text_.reserve(text_.size() + static_cast<size_t>(size)); }
  char* Place(int64_t size) override {
    const size_t at = text_.size();
    text_.resize(at + static_cast<size_t>(size));
    return text_.data() + at;
  }

 private:
  std::string& text_;
};
