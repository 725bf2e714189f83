/*
 * Turns numbers into text for list entries and measures that text without building it. WriteDigits
 * does the conversion into a small stack buffer, filling it from the back because the lowest digit
 * comes out first. The append functions then add padding and copy the digits to the caller's
 * string, while the Format functions wrap them with a fresh one. NumberLength must follow the same
 * radix and padding rules as AppendNumber, or measured and written lengths drift apart.
 */
#include "generator/NumberFormat.h"

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Writes the natural digits of value (sign included) backwards from end; returns their start.
char* WriteDigits(char* end, int32_t value, int radixCode) {
  char* p = end;
  if (radixCode == 1) {
    bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the lowest int32_t defined: its magnitude 2147483648
    // does not fit the signed type.
    uint32_t magnitude =
        negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
      *--p = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--p = '-';
    return p;
  }
  const unsigned shift = radixCode == 0 ? 3 : 4;
  const uint32_t mask = (1u << shift) - 1;
  // Unsigned, so the shift brings in zeros and the loop ends; -1 gives FFFFFFFF or 37777777777.
  uint32_t bits = static_cast<uint32_t>(value);
  do {
    *--p = kDigits[bits & mask];
    bits >>= shift;
  } while (bits != 0);
  return p;
}

int NaturalLength(int32_t value, int radixCode) {
  char buffer[16];
  char* end = buffer + sizeof buffer;
  return static_cast<int>(end - WriteDigits(end, value, radixCode));
}

bool InRange(int32_t code) {
  return code >= 0 && code <= 2;
}

}  // namespace

void AppendNumber(std::string& out, const SEQ_SETTING& setting, int32_t value) {
  if (!InRange(setting.Radix) || !InRange(setting.Padding)) return;
  // The longest text is 11 characters: 32 bits in octal, or ten decimal digits and a sign.
  char buffer[16];
  char* end = buffer + sizeof buffer;
  char* start = WriteDigits(end, value, setting.Radix);
  int64_t length = end - start;
  int64_t fill = setting.Padding == 0 ? 0 : int64_t{setting.Digits} - length;
  if (fill <= 0) {
    out.append(start, end);
  } else if (setting.Padding == 1) {
    out.append(static_cast<size_t>(fill), ' ');
    out.append(start, end);
  } else {
    // With Digits 4, -5 has length 2 and fill 2, giving -005.
    if (*start == '-') out.push_back(*start++);
    out.append(static_cast<size_t>(fill), '0');
    out.append(start, end);
  }
}

std::string FormatNumber(const SEQ_SETTING& setting, int32_t value) {
  std::string text;
  AppendNumber(text, setting, value);
  return text;
}

int64_t NumberLength(const SEQ_SETTING& setting, int32_t value) {
  if (!InRange(setting.Radix) || !InRange(setting.Padding)) return 0;
  int64_t length = NaturalLength(value, setting.Radix);
  if (setting.Padding != 0 && setting.Digits > length) length = setting.Digits;
  return length;
}

int SubAddressWidth(int32_t count, int32_t radix) {
  switch (radix) {
    case 0:
      return NaturalLength(count, 0);
    case 1: {
      int width = 0;
      // Count 16 passes 1 and 10, giving 2, the width of index 15; count 10 gives 1. The 64-bit
      // power can pass the largest count without overflowing.
      for (int64_t power = 1; power < count; power *= 10) ++width;
      return width;
    }
    case 2:
      return NaturalLength(count, 2);
    default:
      return 1;
  }
}

void AppendSubAddress(std::string& out, const SEQ_SETTING& setting, int32_t index) {
  if (setting.SubAddDelimiterTab)
    out.push_back('\t');
  else
    out += setting.SubAddDelimiter;
  int radix = InRange(setting.SubAddRadix) ? setting.SubAddRadix : 1;
  char buffer[16];
  char* end = buffer + sizeof buffer;
  char* start = WriteDigits(end, index, radix);
  if (setting.SubAddPadding) {
    int64_t fill = SubAddressWidth(setting.SubAddCount, setting.SubAddRadix) - (end - start);
    if (fill > 0) {
      if (*start == '-') out.push_back(*start++);
      out.append(static_cast<size_t>(fill), '0');
    }
  }
  out.append(start, end);
}

std::string FormatSubAddress(const SEQ_SETTING& setting, int32_t index) {
  std::string text;
  AppendSubAddress(text, setting, index);
  return text;
}
