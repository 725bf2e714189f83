#pragma once

#include <cstdint>
#include <string>

#include "model/SeqSetting.h"

// A data number in the setting's radix, padded to Digits. Octal and hexadecimal write the 32-bit
// pattern; zero padding goes after a minus sign; a width is a minimum, never a cut. A radix or
// padding outside 0 to 2 gives the empty text. A Digits below 1 pads nothing.
std::string FormatNumber(const SEQ_SETTING& setting, int32_t value);
void AppendNumber(std::string& out, const SEQ_SETTING& setting, int32_t value);

// The length FormatNumber gives, without writing anything.
int64_t NumberLength(const SEQ_SETTING& setting, int32_t value);

// The delimiter (or a tab) followed by the sub-address index in the sub-address radix, zero
// padded to SubAddressWidth when asked for. Any radix outside 0 to 2 writes decimal.
std::string FormatSubAddress(const SEQ_SETTING& setting, int32_t index);
void AppendSubAddress(std::string& out, const SEQ_SETTING& setting, int32_t index);

// Octal and hexadecimal pad to the digit count of the count itself, decimal to that of the
// largest index; any other radix gives 1.
int SubAddressWidth(int32_t count, int32_t radix);
