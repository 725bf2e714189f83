/*
 * Checks the text made from a number and from a sub-address index against tables of settings and
 * expected strings. Two helpers build a SEQ_SETTING with the fields one formatter needs, and the
 * tests pass it on with a value or an index. The tables use radix 0 for octal, 1 for decimal and 2
 * for hexadecimal, and number padding 1 for spaces and 2 for zeros. Lengths and widths are checked
 * beside the texts, since they have to agree with what is written.
 */
#include <gtest/gtest.h>

#include "generator/NumberFormat.h"

namespace {

SEQ_SETTING Numbers(int32_t radix, int32_t padding, int32_t digits) {
  SEQ_SETTING s;
  s.Radix = radix;
  s.Padding = padding;
  s.Digits = digits;
  return s;
}

SEQ_SETTING SubAddresses(int32_t radix, int32_t count, bool padding, bool tab = false,
                         std::string delimiter = ".") {
  SEQ_SETTING s;
  s.SubAddRadix = radix;
  s.SubAddCount = count;
  s.SubAddPadding = padding;
  s.SubAddDelimiterTab = tab;
  s.SubAddDelimiter = delimiter;
  return s;
}

}  // namespace

// Decimal keeps the sign and counts it in the width, so -5 in width 3 is "-05". Octal and
// hexadecimal write the 32-bit pattern instead, so -1 becomes 37777777777 or FFFFFFFF.
TEST(FormatNumber, EveryRadixAndPadding) {
  struct Case {
    int32_t radix, padding, digits, value;
    const char* text;
  } cases[] = {
      {2, 2, 4, 255, "00FF"},
      {2, 1, 4, 255, "  FF"},
      {2, 0, 4, 255, "FF"},
      {1, 2, 3, 1234, "1234"},  // a width is a minimum, never a cut
      {1, 2, 3, -5, "-05"},     // zeros after the sign
      {1, 1, 3, -5, " -5"},
      {1, 2, 3, 7, "007"},
      {1, 0, 0, 7, "7"},  // Digits counts only with padding
      {1, 0, 9, -7, "-7"},
      {0, 0, 0, -1, "37777777777"},
      {0, 2, 4, 8, "0010"},
      {0, 2, 12, -1, "037777777777"},
      {2, 2, 2, -1, "FFFFFFFF"},
      {1, 0, 0, INT32_MIN, "-2147483648"},
      {1, 2, 1, 0, "0"},
      // A width below 1 pads nothing.
      {1, 2, 0, 5, "5"},
      {1, 1, -3, 5, "5"},
      {2, 2, -1, 10, "A"},
      // Outside 0 to 2 there is nothing to write.
      {3, 0, 3, 5, ""},
      {-1, 2, 3, 5, ""},
      {1, -1, 3, 5, ""},
      {1, 3, 3, 5, ""},
  };
  for (const Case& c : cases) {
    SEQ_SETTING s = Numbers(c.radix, c.padding, c.digits);
    EXPECT_EQ(FormatNumber(s, c.value), c.text) << "radix " << c.radix << " padding " << c.padding
                                                << " digits " << c.digits << " value " << c.value;
    // The length is worked out apart from the text and has to match it in every case, down to 0
    // for a setting that writes nothing.
    EXPECT_EQ(NumberLength(s, c.value), static_cast<int64_t>(std::string(c.text).size()));
  }
}

TEST(FormatNumber, WritesWideWidthsWhole) {
  SEQ_SETTING s = Numbers(1, 2, 99);
  std::string text = FormatNumber(s, -42);
  ASSERT_EQ(text.size(), 99u);
  // One sign, 96 zeros and two digits make the 99 characters.
  EXPECT_EQ(text, "-" + std::string(96, '0') + "42");
  EXPECT_EQ(FormatNumber(Numbers(2, 1, 70), 255), std::string(68, ' ') + "FF");
}

// Decimal takes the digits of the last index: count 10 ends at 9 and needs 1, count 11 ends at 10
// and needs 2. Octal and hexadecimal take the digits of the count itself, so 8 in octal is 10 and
// gives 2, although the last index is 7. An unknown radix gives 1.
TEST(SubAddressWidth, FollowsTheCountPerRadix) {
  struct Case {
    int32_t radix, count, width;
  } cases[] = {
      {1, 1, 0},    {1, 2, 1},         {1, 10, 1},         {1, 11, 2},   {1, 100, 2}, {1, 101, 3},
      {1, 1000, 3}, {1, 1001, 4},      {1, INT32_MAX, 10}, {0, 7, 1},    {0, 8, 2},   {0, 10, 2},
      {0, 63, 2},   {0, 64, 3},        {0, 134217728, 10}, {2, 15, 1},   {2, 16, 2},  {2, 255, 2},
      {2, 256, 3},  {2, 268435456, 8}, {2, 10, 1},         {-1, 500, 1}, {3, 500, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SubAddressWidth(c.count, c.radix), c.width) << c.radix << " " << c.count;
  }
}

// With padding, zeros fill the index up to SubAddressWidth of the count: 5 of 256 in hexadecimal
// has width 3 and becomes "005".
TEST(FormatSubAddress, DelimiterOrTabThenTheIndex) {
  struct Case {
    SEQ_SETTING setting;
    int32_t index;
    const char* text;
  } cases[] = {
      {SubAddresses(1, 16, true), 0, ".00"},
      {SubAddresses(1, 16, true), 15, ".15"},
      {SubAddresses(1, 16, false), 0, ".0"},
      {SubAddresses(1, 16, false), 15, ".15"},
      {SubAddresses(2, 16, true), 10, ".0A"},
      {SubAddresses(0, 16, true), 9, ".11"},
      {SubAddresses(1, 1, true), 0, ".0"},  // width 0 still writes the digit
      {SubAddresses(0, 10, true), 3, ".03"},
      {SubAddresses(2, 256, true), 5, ".005"},
      {SubAddresses(1, 16, true, true), 3, "\t03"},  // the delimiter is not used with the tab
      {SubAddresses(2, 16, false, true), 11, "\tB"},
      {SubAddresses(1, 16, false, false, ""), 7, "7"},
      {SubAddresses(1, 16, true, false, "-sub-"), 7, "-sub-07"},
      {SubAddresses(-1, 500, true), 7, ".7"},  // no radix: decimal, width 1
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSubAddress(c.setting, c.index), c.text) << c.text;
  // A delimiter of a hundred characters has to come out whole, with the padded index behind it.
  std::string longDelimiter(100, '=');
  EXPECT_EQ(FormatSubAddress(SubAddresses(1, 16, true, false, longDelimiter), 3),
            longDelimiter + "03");
}
