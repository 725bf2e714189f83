#pragma once

#include <cstddef>
#include <string>

// Where the list text goes as it is made: a string for the clipboard, standard output for the
// command-line generator, nowhere for a measurement.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(const char* data, size_t size) = 0;
};

class StringSink : public TextSink {
 public:
  explicit StringSink(std::string& text) : text_(text) {}
  void Write(const char* data, size_t size) override { text_.append(data, size); }

 private:
  std::string& text_;
};
