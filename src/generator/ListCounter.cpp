#include "generator/ListCounter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "generator/ListPieces.h"

namespace {

constexpr char kDigitChars[] = "0123456789ABCDEF";

constexpr std::array<int8_t, 256> kDigitValues = [] {
  std::array<int8_t, 256> values{};
  for (int c = 0; c < 256; ++c) {
    if (c >= '0' && c <= '9') values[c] = static_cast<int8_t>(c - '0');
    if (c >= 'A' && c <= 'F') values[c] = static_cast<int8_t>(c - 'A' + 10);
  }
  return values;
}();

// The last digits of a number are written from its value, two at a time from a table; the
// digits above them change only when those carry, once in many items.
constexpr int kLowDigits = 4;

template <int Radix>
constexpr std::array<char, 2 * Radix * Radix> kDigitPairs = [] {
  std::array<char, 2 * Radix * Radix> pairs{};
  for (int i = 0; i < Radix * Radix; ++i) {
    pairs[2 * i] = kDigitChars[i / Radix];
    pairs[2 * i + 1] = kDigitChars[i % Radix];
  }
  return pairs;
}();

}  // namespace

ListCounter::ListCounter(const SEQ_SETTING& setting)
    : radix_(setting.Radix == 0   ? 8
             : setting.Radix == 2 ? 16
                                  : 10),
      decimal_(setting.Radix == 1),
      increment_(setting.Increment) {
  auto size = static_cast<uint64_t>(increment_ < 0 ? -increment_ : increment_);
  for (; size != 0; size /= static_cast<uint64_t>(radix_)) {
    delta_[deltaDigits_++] = static_cast<int8_t>(size % static_cast<uint64_t>(radix_));
  }
}

int64_t ListCounter::Stretch(int32_t value, int64_t most) {
  // The value as its digits write it: decimal with its sign, octal and hexadecimal the 32-bit
  // pattern.
  const int64_t v = decimal_ ? int64_t{value} : int64_t{static_cast<uint32_t>(value)};
  const bool negative = v < 0;
  const int64_t magnitude = negative ? -v : v;
  const int64_t radix = radix_;
  int64_t low = 0;
  int64_t high = radix - 1;
  digits_ = 1;
  while (magnitude > high) {
    low = high + 1;
    high = high * radix + radix - 1;
    ++digits_;
  }
  // The values of this sign and count of digits, inside the 32 bits that the items wrap in.
  int64_t from = low;
  int64_t to = high;
  if (negative) {
    from = std::max<int64_t>(-high, std::numeric_limits<int32_t>::min());
    to = -std::max<int64_t>(low, 1);
  } else {
    to = std::min<int64_t>(high, decimal_ ? std::numeric_limits<int32_t>::max()
                                          : std::numeric_limits<uint32_t>::max());
  }
  up_ = negative ? increment_ < 0 : increment_ > 0;
  int64_t lowRange = 1;
  for (int k = 0; k < kLowDigits; ++k) lowRange *= radix;
  low_ = magnitude % lowRange;
  int64_t items = most;
  if (increment_ > 0) items = (to - v) / increment_ + 1;
  if (increment_ < 0) items = (v - from) / -increment_ + 1;
  return std::min(items, most);
}

char* ListCounter::WriteLines(char* out, int64_t lines, char* line, size_t size, char* digitsEnd) {
  if (digits_ >= kLowDigits && deltaDigits_ <= kLowDigits) {
    switch (radix_) {
      case 8:
        return WriteLowDigits<8>(out, lines, line, size, digitsEnd);
      case 16:
        return WriteLowDigits<16>(out, lines, line, size, digitsEnd);
      default:
        return WriteLowDigits<10>(out, lines, line, size, digitsEnd);
    }
  }
  if (size <= kListSlack) return WriteStepped<kListSlack>(out, lines, line, size, digitsEnd);
  return WriteStepped<0>(out, lines, line, size, digitsEnd);
}

// Each line is copied from the line kept, whose bytes change only at a carry, and gets its last
// digits stored from their value: a copy of bytes just stored one at a time would wait for them.
template <int Radix>
char* ListCounter::WriteLowDigits(char* out, int64_t lines, char* line, size_t size,
                                  char* digitsEnd) {
  constexpr int64_t kPair = Radix * Radix;
  constexpr int64_t kRange = kPair * kPair;
  const char* const pairs = kDigitPairs<Radix>.data();
  const size_t at = static_cast<size_t>(digitsEnd - kLowDigits - line);
  int64_t step = 0;
  for (int k = deltaDigits_ - 1; k >= 0; --k) step = step * Radix + delta_[k];
  if (!up_) step = -step;
  int64_t low = low_;
  const int high = digits_ - kLowDigits;
  for (int64_t i = 0; i < lines; ++i) {
    if (size <= kListSlack) {
      std::memcpy(out, line, kListSlack);
    } else {
      std::memcpy(out, line, size);
    }
    std::memcpy(out + at, pairs + 2 * (low / kPair), 2);
    std::memcpy(out + at + 2, pairs + 2 * (low % kPair), 2);
    out += size;
    low += step;
    if (low >= kRange) {
      low -= kRange;
      StepByOne(digitsEnd - kLowDigits, high, true);
    } else if (low < 0) {
      low += kRange;
      StepByOne(digitsEnd - kLowDigits, high, false);
    }
  }
  low_ = low;
  return out;
}

// Short numbers and large increments: each line is the line kept, stepped digit by digit.
template <size_t Size>
char* ListCounter::WriteStepped(char* out, int64_t lines, const char* line, size_t size,
                                char* digitsEnd) {
  for (int64_t i = 0; i < lines; ++i, out += size) {
    std::memcpy(out, line, Size != 0 ? Size : size);
    Step(digitsEnd);
  }
  return out;
}

// The digits ending at `end` become the next item's; within the stretch, so that nothing carries
// out of them (after the stretch's last item as well, where the number made is not used).
void ListCounter::Step(char* end) const {
  char* p = end;
  const char* const first = end - digits_;
  if (up_) {
    for (int k = 0, carry = 0; p > first; ++k) {
      int d = kDigitValues[static_cast<unsigned char>(*--p)] + delta_[k] + carry;
      carry = d >= radix_ ? 1 : 0;
      *p = kDigitChars[d - carry * radix_];
      if (carry == 0 && k + 1 >= deltaDigits_) break;
    }
  } else {
    for (int k = 0, borrow = 0; p > first; ++k) {
      int d = kDigitValues[static_cast<unsigned char>(*--p)] - delta_[k] - borrow;
      borrow = d < 0 ? 1 : 0;
      *p = kDigitChars[d + borrow * radix_];
      if (borrow == 0 && k + 1 >= deltaDigits_) break;
    }
  }
}

void ListCounter::StepByOne(char* end, int digits, bool up) const {
  const char top = kDigitChars[radix_ - 1];
  for (char* p = end; p > end - digits;) {
    const char d = *--p;
    if (d != (up ? top : '0')) {
      *p = kDigitChars[kDigitValues[static_cast<unsigned char>(d)] + (up ? 1 : -1)];
      return;
    }
    *p = up ? '0' : top;
  }
}
