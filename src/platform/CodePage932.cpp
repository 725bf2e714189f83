#include "platform/CodePage932.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

struct Cp932Pair {
  uint16_t unicode;
  uint16_t cp932;
};

#include "platform/CodePage932Table.inc"

bool IsTrailByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// The character of one code, 0 when it has none. `size` is 1 or 2 bytes.
uint16_t Decode(const unsigned char* bytes, size_t left, size_t& size) {
  const unsigned char lead = bytes[0];
  size = 1;
  if (lead < 0x80) return lead;
  if (!IsCp932LeadByte(lead)) return kCp932SingleByte[lead - 0x80];
  if (left < 2 || !IsTrailByte(bytes[1])) return 0;
  size = 2;
  const int row = lead < 0xA0 ? lead - 0x81 : lead - 0xE0 + 31;
  return kCp932DoubleByte[row][bytes[1] - 0x40];
}

char* WriteUtf8(char* to, uint16_t code) {
  if (code < 0x80) {
    *to++ = static_cast<char>(code);
  } else if (code < 0x800) {
    *to++ = static_cast<char>(0xC0 | (code >> 6));
    *to++ = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *to++ = static_cast<char>(0xE0 | (code >> 12));
    *to++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *to++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  return to;
}

// The next code point of strict UTF-8 (no overlong forms, no surrogates), or -1.
int32_t NextCodePoint(std::string_view utf8, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char first = byte(at);
  int length;
  int32_t code;
  if (first < 0x80) {
    ++at;
    return first;
  } else if (first >= 0xC2 && first <= 0xDF) {
    length = 2, code = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3, code = first & 0x0F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4, code = first & 0x07;
  } else {
    return -1;
  }
  if (utf8.size() - at < static_cast<size_t>(length)) return -1;
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return -1;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  static constexpr int32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return -1;
  }
  at += static_cast<size_t>(length);
  return code;
}

constexpr uint64_t kTopBits = 0x8080808080808080u;

// False at the first code without a character, unless `lossy` writes it as '?'.
bool DecodeInto(std::string_view cp932, std::string& out, bool lossy) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(cp932.data());
  const size_t total = cp932.size();
  size_t used = 0;
  out.reserve(total + total / 2);  // ASCII stays one byte, a double-byte character takes three
  for (size_t at = 0; at < total;) {
    // A byte gives at most three bytes of UTF-8; room is made a block at a time, so that a
    // long text costs no more than it needs.
    const size_t blockEnd = std::min(total, at + 65536);
    out.resize(used + (blockEnd - at) * 3 + 3);
    char* to = out.data() + used;
    while (at < blockEnd) {
      // Lists are mostly ASCII: eight bytes at a time while none has its top bit set.
      uint64_t eight;
      if (blockEnd - at >= 8 && (std::memcpy(&eight, bytes + at, 8), (eight & kTopBits) == 0)) {
        std::memcpy(to, &eight, 8);
        to += 8;
        at += 8;
        continue;
      }
      if (bytes[at] < 0x80) {
        *to++ = static_cast<char>(bytes[at++]);
        continue;
      }
      size_t size = 0;
      const uint16_t code = Decode(bytes + at, total - at, size);
      at += size;
      if (code != 0) {
        to = WriteUtf8(to, code);
      } else if (lossy) {
        *to++ = '?';
      } else {
        return false;
      }
    }
    used = static_cast<size_t>(to - out.data());
  }
  out.resize(used);
  return true;
}

// With `input`, the JIS forms become the characters they stand for; `refused` gets the first
// code point that has no code.
std::optional<std::string> Encode(std::string_view utf8, bool input, char32_t* refused) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    int32_t code = NextCodePoint(utf8, at);
    if (code < 0) {
      if (refused != nullptr) *refused = 0xFFFD;
      return std::nullopt;
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
      continue;
    }
    if (input) code = static_cast<int32_t>(Cp932InputForm(static_cast<char32_t>(code)));
    const Cp932Pair* end = std::end(kCp932Encode);
    const Cp932Pair* found =
        std::lower_bound(std::begin(kCp932Encode), end, code,
                         [](const Cp932Pair& pair, int32_t value) { return pair.unicode < value; });
    if (found == end || found->unicode != code) {
      if (refused != nullptr) *refused = static_cast<char32_t>(code);
      return std::nullopt;
    }
    if (found->cp932 > 0xFF) out += static_cast<char>(found->cp932 >> 8);
    out += static_cast<char>(found->cp932 & 0xFF);
  }
  return out;
}

}  // namespace

bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  if (!DecodeInto(cp932, out, false)) return std::nullopt;
  return out;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  return Encode(utf8, false, nullptr);
}

char32_t Cp932InputForm(char32_t code) {
  switch (code) {
    case U'\u301C':  // WAVE DASH
      return U'\uFF5E';
    case U'\u2016':  // DOUBLE VERTICAL LINE
      return U'\u2225';
    case U'\u2212':  // MINUS SIGN
      return U'\uFF0D';
    case U'\u00A2':  // CENT SIGN
      return U'\uFFE0';
    case U'\u00A3':  // POUND SIGN
      return U'\uFFE1';
    case U'\u00AC':  // NOT SIGN
      return U'\uFFE2';
    case U'\u2014':  // EM DASH
      return U'\u2015';
    default:
      return code;
  }
}

std::optional<std::string> Utf8InputToCp932(std::string_view utf8) {
  return Encode(utf8, true, nullptr);
}

std::optional<char32_t> FirstCharacterOutsideCp932(std::string_view utf8) {
  char32_t refused = 0;
  if (Encode(utf8, true, &refused)) return std::nullopt;
  return refused;
}

std::string Cp932ToUtf8Lossy(std::string_view cp932) {
  std::string out;
  DecodeInto(cp932, out, true);
  return out;
}
