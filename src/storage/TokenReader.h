#pragma once

#include <cstdint>
#include <istream>
#include <string>

namespace storage {

// Formatted token input as both text files are read: a token is a run of bytes other than white
// space (blank, tab, line feed, carriage return, vertical tab, form feed), and any amount of
// white space separates tokens. Tokens have no length limit.
class TokenReader {
 public:
  explicit TokenReader(std::istream& in) : in_(*in.rdbuf()) {}

  // The next token. False at the end of the input, with nothing read.
  bool ReadToken(std::string& token);

  // A decimal number with an optional sign, read as far as its digits go: "12abc" gives 12 and
  // leaves "abc" as the next token. False when the next token does not begin with a number.
  // Digits beyond the 32-bit range wrap around, as all of the program's arithmetic does.
  bool ReadNumber(int32_t& value);

  // "%s %d" and "%s %s": how many of the two were read.
  int ReadKeyAndNumber(std::string& key, int32_t& value);
  int ReadKeyAndToken(std::string& key, std::string& value);

 private:
  // Skips white space; false when the input ends before anything else.
  bool SkipSpace();

  std::streambuf& in_;
};

bool IsFileSpace(char c);

}  // namespace storage
