#include <gtest/gtest.h>

#include <string>

#include "platform/CodePage932.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Characters whose code differs between the code page 932 tables in use, and those that only
// decode: the program's table is Windows' conversion with best fit off, on every system.
struct CodePoint {
  const char* utf8;
  const char* cp932;    // what the character encodes to; nullptr: refused
  const char* decoded;  // what `cp932`, or `from` when given, decodes to; nullptr: refused
  const char* from = nullptr;
};

const CodePoint kPoints[] = {
    {"番号", "\x94\xd4\x8d\x86", "番号"},
    {"ｻﾌﾞｱﾄﾞﾚｽ", "\xbb\xcc\xde\xb1\xc4\xde\xda\xbd", "ｻﾌﾞｱﾄﾞﾚｽ"},
    // glibc's CP932 encodes these; Windows refuses them without best fit.
    {"¢", nullptr, nullptr},
    {"£", nullptr, nullptr},
    {"¥", nullptr, nullptr},
    {"¬", nullptr, nullptr},
    {"—", nullptr, nullptr},  // U+2014; 0x815C is U+2015 ―
    {"‖", nullptr, nullptr},
    {"‾", nullptr, nullptr},
    {"−", nullptr, nullptr},   // U+2212; 0x817C is U+FF0D －
    {"〜", nullptr, nullptr},  // U+301C; 0x8160 is U+FF5E ～
    // Windows maps these single bytes, which glibc refuses.
    {"\u0080", "\x80", "\u0080"},
    {"\uF8F0", "\xA0", "\uF8F0"},
    {"\uF8F1", "\xFD", "\uF8F1"},
    {"\uF8F2", "\xFE", "\uF8F2"},
    {"\uF8F3", "\xFF", "\uF8F3"},
    // The characters Microsoft's table puts where the JIS table has others.
    {"～", "\x81\x60", "～"},
    {"－", "\x81\x7C", "－"},
    {"∥", "\x81\x61", "∥"},
    {"￢", "\x81\xCA", "￢"},
    {"―", "\x81\x5C", "―"},
    {"\\", "\\", "\\"},
    {"~", "~", "~"},
    {"ｱ", "\xB1", "ｱ"},
    // NEC row 13; where JIS X 0208 has the character too, that code wins.
    {"①", "\x87\x40", "①"},
    {"Ⅰ", "\x87\x54", "Ⅰ"},
    {"№", "\x87\x82", "№"},
    {"≒", "\x81\xE0", "≒", "\x87\x90"},
    {"∵", "\x81\xE6", "∵", "\xFA\x5B"},
    {"Ⅰ", "\x87\x54", "Ⅰ", "\xFA\x4A"},
    // IBM extensions win over the NEC-selected copies of them, which only decode.
    {"ⅰ", "\xFA\x40", "ⅰ", "\xEE\xEF"},
    {"￤", "\xFA\x55", "￤", "\xEE\xFA"},
    {"纊", "\xFA\x5C", "纊", "\xED\x40"},
    {"￢", "\x81\xCA", "￢", "\xFA\x54"},
    {"￢", "\x81\xCA", "￢", "\xEE\xF9"},
    // The user-defined rows map to the private use area.
    {"\uE000", "\xF0\x40", "\uE000"},
    {"\uE757", "\xF9\xFC", "\uE757"},
    // Codes without a character.
    {"\u00A0", nullptr, nullptr, "\x85\x40"},
    {"😀", nullptr, nullptr, "\x81\x7F"},
    {"\uFFFD", nullptr, nullptr, "\x81"},
};

TEST(CodePage932, TheTableIsWindowsOwnWithBestFitOff) {
  for (const CodePoint& point : kPoints) {
    const std::optional<std::string> encoded = Utf8ToCp932(point.utf8);
    if (point.cp932 == nullptr) {
      EXPECT_EQ(encoded, std::nullopt) << point.utf8;
    } else {
      EXPECT_EQ(encoded, std::string(point.cp932)) << point.utf8;
    }
    const char* from = point.from != nullptr ? point.from : point.cp932;
    if (from == nullptr) continue;
    const std::optional<std::string> decoded = Cp932ToUtf8(from);
    if (point.decoded == nullptr) {
      EXPECT_EQ(decoded, std::nullopt) << point.utf8;
    } else {
      EXPECT_EQ(decoded, std::string(point.decoded)) << point.utf8;
    }
  }
}

TEST(CodePage932, RefusesWhatIsNotValidUtf8OrCodePage932) {
  for (const char* utf8 : {"\xff", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                           "\xE3\x81", "a\x80"}) {
    EXPECT_EQ(Utf8ToCp932(utf8), std::nullopt) << utf8;
  }
  EXPECT_EQ(Utf8ToCp932(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(Cp932ToUtf8(std::string("\x82\xA0\0", 3)), std::string("あ\0", 4));
}

TEST(CodePage932, LossyShowsEachBadCodeAsAQuestionMark) {
  EXPECT_EQ(Cp932ToUtf8Lossy("a\x82"), "a?");              // a lead byte cut off
  EXPECT_EQ(Cp932ToUtf8Lossy("\x85\x40\x82\xA0"), "?あ");  // a pair without a character
  EXPECT_EQ(Cp932ToUtf8Lossy("\x81 x"), "? x");            // no trail byte: the next stands alone
}

TEST(CodePage932, LeadBytes) {
  for (int byte = 0; byte < 256; ++byte) {
    const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    EXPECT_EQ(IsCp932LeadByte(static_cast<unsigned char>(byte)), lead) << byte;
  }
}

#ifdef _WIN32

std::string Utf8Of(const wchar_t* text, int length) {
  char buffer[16];
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text, length, buffer, sizeof buffer, nullptr, nullptr);
  return std::string(buffer, static_cast<size_t>(size));
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) hex += std::string{kDigits[c >> 4], kDigits[c & 15]};
  return hex;
}

bool UnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Every character and every code against the system's own conversion.
TEST(CodePage932, EqualsTheSystemsConversionForEveryCode) {
  int differences = 0;
  std::string shown;
  // Wine 8 refuses to decode the single bytes Windows maps to U+F8F0-U+F8F3, though it
  // encodes those characters to them.
  const std::string wineDifferences =
      "A0 decodes to EFA3B0, the system's to -\n"
      "FD decodes to EFA3B1, the system's to -\n"
      "FE decodes to EFA3B2, the system's to -\n"
      "FF decodes to EFA3B3, the system's to -\n";
  const auto differ = [&](const std::string& what) {
    if (UnderWine() && wineDifferences.find(what + "\n") != std::string::npos) return;
    if (++differences <= 30) shown += what + "\n";
  };
  for (int unit = 1; unit < 0x10000; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    const wchar_t wide = static_cast<wchar_t>(unit);
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes,
                                         nullptr, &usedDefault);
    const std::optional<std::string> system =
        size > 0 && !usedDefault ? std::optional(std::string(bytes, size)) : std::nullopt;
    const std::optional<std::string> own = Utf8ToCp932(Utf8Of(&wide, 1));
    if (own != system) {
      differ("U+" + Hex(std::string{char(unit >> 8), char(unit)}) + " encodes to " +
             (own ? Hex(*own) : "-") + ", the system's to " + (system ? Hex(*system) : "-"));
    }
  }
  const auto decode = [&](const std::string& code) {
    wchar_t wide[8];
    const int size = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, code.data(),
                                         static_cast<int>(code.size()), wide, 8);
    const std::optional<std::string> system =
        size > 0 ? std::optional(Utf8Of(wide, size)) : std::nullopt;
    const std::optional<std::string> own = Cp932ToUtf8(code);
    if (own != system) {
      differ(Hex(code) + " decodes to " + (own ? Hex(*own) : "-") + ", the system's to " +
             (system ? Hex(*system) : "-"));
    }
  };
  for (int lead = 1; lead < 0x100; ++lead) {
    decode(std::string(1, static_cast<char>(lead)));
    if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0; trail < 0x100; ++trail) {
      decode(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  EXPECT_EQ(differences, 0) << shown;
}

#endif

}  // namespace
