#pragma once

#include <stdexcept>
#include <string>

// The failure of the strict decimal conversion: the one exception the program throws. Every event
// dispatch of the window catches it and shows its message in the error box.
class ConversionError : public std::runtime_error {
 public:
  // text: the offending code page 932 bytes. what() is the UTF-8 message
  // "'<text>' は整数ではありません".
  explicit ConversionError(const std::string& text);

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};
