/*
 * Converts between texts and 32-bit integers. Decimal goes through ParseDecimal, which takes a
 * whole number or nothing; StrToInt turns that nothing into a ConversionError, StrToIntDef into
 * the default. Octal and hexadecimal go through ParseRadix, which refuses no byte and wraps on
 * overflow. StartNoFromText chooses among them by radix code.
 */
#include "platform/IntegerText.h"

#include <cstdio>

#include "platform/CodePage932.h"
#include "platform/ConversionError.h"

std::optional<int32_t> ParseDecimal(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // One past INT32_MAX may pass here, as "-2147483648" needs it. Stopping at once keeps a long
    // run of digits from overflowing the 64-bit value.
    if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // Refuses 2147483648 when no minus sign made it negative.
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

int32_t StrToInt(const std::string& text) {
  if (auto value = ParseDecimal(text)) return *value;
  throw ConversionError(text);
}

int32_t StrToIntDef(const std::string& text, int32_t defaultValue) {
  return ParseDecimal(text).value_or(defaultValue);
}

std::string IntToStr(int32_t value) {
  return std::to_string(value);
}

std::string IntToOct(int32_t value) {
  char buffer[16];
  // The longest text, for -1, is 37777777777: eleven digits, well within the buffer.
  int n = std::snprintf(buffer, sizeof buffer, "%o", static_cast<uint32_t>(value));
  return std::string(buffer, n);
}

std::string IntToHex(int32_t value) {
  char buffer[16];
  int n = std::snprintf(buffer, sizeof buffer, "%X", static_cast<uint32_t>(value));
  return std::string(buffer, n);
}

namespace {

int DigitValue(unsigned char c, int radix) {
  int d = -1;
  if (c >= '0' && c <= '9')
    d = c - '0';
  else if (c >= 'A' && c <= 'F')
    d = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    d = c - 'a' + 10;
  // In octal '9' falls to 0 here, so "19" reads as 8.
  return d >= 0 && d < radix ? d : 0;
}

// Horner's rule in unsigned 32-bit arithmetic gives the exact sum modulo 2^32.
int32_t ParseRadix(const char* text, size_t length, int radix) {
  uint32_t sum = 0;
  for (size_t i = 0; i < length; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    uint32_t digit = static_cast<uint32_t>(DigitValue(c, radix));
    if (IsCp932LeadByte(c) && i + 1 < length) {
      // Both bytes of a double-byte character count as 0, though the second may look like "A".
      sum *= static_cast<uint32_t>(radix);
      // With the step below, the sum moves two places: in hexadecimal "1" and one double-byte
      // character give 0x100.
      ++i;
      digit = 0;
    }
    sum = sum * static_cast<uint32_t>(radix) + digit;
  }
  return static_cast<int32_t>(sum);
}

}  // namespace

int32_t ParseOct(const char* text, size_t length) {
  return ParseRadix(text, length, 8);
}
int32_t ParseHex(const char* text, size_t length) {
  return ParseRadix(text, length, 16);
}

int32_t StartNoFromText(const std::string& text, int32_t radix, int32_t previous) {
  if (text.empty()) return -1;
  switch (radix) {
    case 0:
      return ParseOct(text.data(), text.size());
    case 1:
      return text == "-" ? -1 : StrToInt(text);
    case 2:
      return ParseHex(text.data(), text.size());
    default:
      return previous;
  }
}
