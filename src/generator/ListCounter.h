#pragma once

#include <cstddef>
#include <cstdint>

#include "model/SeqSetting.h"

// The lines of consecutive items, their numbers stepped as text: from one item to the next only
// the lowest digits change, so a line costs its copy and a few stores where formatting anew costs
// a division per digit. A stretch is the items whose numbers keep one sign and one count of
// digits; inside it a step never carries out of the digits, so the padding, the sign and all
// around the number stay as they are.
class ListCounter {
 public:
  // For the setting's radix (which must be one of its three) and increment.
  explicit ListCounter(const SEQ_SETTING& setting);

  // How many items from one numbered `value` on, `most` at most, share its sign and its count of
  // digits; makes the steps inside that stretch ready.
  int64_t Stretch(int32_t value, int64_t most);

  // Copies of `line` (size bytes with kListSlack readable after them) to `out`, as many as
  // `lines`, each with the number of the next item of the stretch, the first that of its value.
  // The number's digits end at `digitsEnd` in the line, which the copies change. Returns the end
  // of the last copy; space for kListSlack more bytes must follow it.
  char* WriteLines(char* out, int64_t lines, char* line, size_t size, char* digitsEnd);

 private:
  template <int Radix>
  char* WriteLowDigits(char* out, int64_t lines, char* line, size_t size, char* digitsEnd);
  template <size_t Size>
  char* WriteStepped(char* out, int64_t lines, const char* line, size_t size, char* digitsEnd);
  void Step(char* end) const;
  void StepByOne(char* end, int digits, bool up) const;

  int radix_ = 10;
  bool decimal_ = true;
  int64_t increment_ = 0;
  int digits_ = 0;         // the number's own digits, without padding or sign
  bool up_ = true;         // whether the digits' value grows or shrinks
  int8_t delta_[12] = {};  // the increment's size in the radix, lowest digit first
  int deltaDigits_ = 0;
  int64_t low_ = 0;  // the value of the number's last kLowDigits digits
};
