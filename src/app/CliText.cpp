/*
 * Splits UTF-8 text into sequences with one strict decoder, which serves both directions. Outgoing
 * messages get undecodable bytes escaped; incoming arguments are converted to code page 932 whole,
 * and are walked by character only after that fails, to name the culprit.
 */
#include "CliText.h"

#include <cstdint>
#include <cstdio>

#include "platform/CodePage932.h"

namespace {

// The length of the valid UTF-8 sequence at the start of `text`, 0 when there is none; the code
// point goes to `code`. Overlong forms, surrogates and values past U+10FFFF are not valid.
size_t Utf8Sequence(std::string_view text, uint32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads the first byte unchecked, so `text` must not be empty; both callers loop only while text
  // remains.
  const unsigned char lead = byte(0);
  size_t length = lead < 0x80                   ? 1
                  : lead >= 0xC2 && lead < 0xE0 ? 2
                  : lead >= 0xE0 && lead < 0xF0 ? 3
                  : lead >= 0xF0 && lead < 0xF5 ? 4
                                                : 0;
  if (length == 0 || length > text.size()) return 0;
  // The mask keeps the lead's payload bits: E3 81 82 gives 3, then 0xC1, then 0x3042.
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // The lead byte alone does not rule out E0 80 80 (0, below 0x800) or F4 90 80 80 (0x110000).
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return 0;
  return length;
}

}  // namespace

std::string EscapeInvalidUtf8(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    uint32_t code = 0;
    size_t length = Utf8Sequence(text, code);
    if (length == 0) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[0]));
      out += escaped;
      // Skipping just one byte lets decoding resume at the next, so E3 41 becomes \xE3A.
      length = 1;
    } else {
      out.append(text.data(), length);
    }
    text.remove_prefix(length);
  }
  return out;
}

std::optional<std::string> PanelText(std::string_view utf8, std::string& why) {
  if (auto bytes = Utf8InputToCp932(utf8)) return bytes;
  // Find the character to blame, one at a time.
  for (std::string_view rest = utf8; !rest.empty();) {
    uint32_t code = 0;
    size_t length = Utf8Sequence(rest, code);
    if (length == 0) {
      why = "not valid UTF-8";
      return std::nullopt;
    }
    if (!Utf8InputToCp932(rest.substr(0, length))) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
      why = std::string(name) + " '" + std::string(rest.substr(0, length)) +
            "' cannot be held in code page 932";
      return std::nullopt;
    }
    rest.remove_prefix(length);
  }
  // Reached when each character converts alone but the whole text does not.
  why = "cannot be held in code page 932";
  return std::nullopt;
}

std::string Message(const std::string& text) {
  return "tallymint-cli: " + EscapeInvalidUtf8(text) + "\n";
}
