#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace storage {

// The most bytes a token of either text file may have. The readers refuse a longer one as soon
// as it passes the cap, so a file of any size is read in memory bounded by it. Every text an
// edit can hold fits: the sub-address delimiter edit, the one without a limit of its own in the
// design, takes exactly as many.
inline constexpr size_t kMaxTokenBytes = 1024;

// Formatted token input as both text files are read: a token is a run of bytes other than white
// space (blank, tab, line feed, carriage return, vertical tab, form feed), and any amount of
// white space separates tokens.
class TokenReader {
 public:
  explicit TokenReader(std::istream& in) : in_(*in.rdbuf()) {}

  // The next token of at most maxBytes. False at the end of the input, with nothing read, and
  // for a longer token, which is left where reading stopped: nothing is read after it.
  bool ReadToken(std::string& token, size_t maxBytes = kMaxTokenBytes);

  // A decimal number with an optional sign, read as far as its digits go: "12abc" gives 12 and
  // leaves "abc" as the next token. False when the next token does not begin with a number or
  // when the number lies outside the 32-bit range.
  bool ReadNumber(int32_t& value);

  // "%s %d" and "%s %s": how many of the two were read. A token over the cap counts as not
  // read and ends the pair, so a line with one fails whatever its kind.
  int ReadKeyAndNumber(std::string& key, int32_t& value);
  int ReadKeyAndToken(std::string& key, std::string& value);

  // A token was longer than its cap; the reader has stopped there.
  bool Overlong() const { return overlong_; }

 private:
  // Skips white space; false when the input ends before anything else.
  bool SkipSpace();

  std::streambuf& in_;
  bool overlong_ = false;
};

bool IsFileSpace(char c);

}  // namespace storage
