#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Conversions between 32-bit integers and the texts of the panel's edits.

// A signed decimal whole number in the 32-bit range: an optional sign, then one or more digits,
// nothing else. Nothing for any other text, the empty text included.
std::optional<int32_t> ParseDecimal(const std::string& text);

// Strict: throws ConversionError for a text that is not such a number.
int32_t StrToInt(const std::string& text);

// With a default for any text that is not such a number.
int32_t StrToIntDef(const std::string& text, int32_t defaultValue);

std::string IntToStr(int32_t value);  // signed decimal
std::string IntToOct(int32_t value);  // octal of the 32-bit pattern, as "%o"
std::string IntToHex(int32_t value);  // upper-case hexadecimal of the 32-bit pattern, no leading 0

// Every byte takes a position, and a byte that is no digit of the radix counts as 0, so the
// weights follow from the whole length; the sum is reduced modulo 2^32.
int32_t ParseOct(const char* text, size_t length);
int32_t ParseHex(const char* text, size_t length);

// The start-number field read in a radix code (0 octal, 1 decimal, 2 hexadecimal): the empty
// text gives -1 (no start number) in every radix; decimal is strict and throws ConversionError,
// except that a lone "-", the first keystroke of a negative number, also reads as -1. Any other
// radix keeps the previous value.
int32_t StartNoFromText(const std::string& text, int32_t radix, int32_t previous);
