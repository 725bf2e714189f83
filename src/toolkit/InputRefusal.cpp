#include "toolkit/InputRefusal.h"

#include <cstdio>

#include "platform/CodePage932.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/HandlerError.h"

namespace {

// Characters that show nothing of their own or change the text around them (controls, marks
// that combine with what comes before, zero widths, direction overrides, variation selectors,
// tags): named by their number only, so the message reads as written.
bool ShownByNumberOnly(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || (code >= 0x0300 && code <= 0x036F) ||
         (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
         (code >= 0x2060 && code <= 0x206F) || (code >= 0xFE00 && code <= 0xFE0F) ||
         code == 0xFEFF || (code >= 0xFFF9 && code <= 0xFFFD) ||
         (code >= 0xE0000 && code <= 0xE01EF);
}

std::string Utf8Of(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace

std::string RefusedInputMessage(std::string_view utf8) {
  const std::optional<char32_t> refused = FirstCharacterOutsideCp932(utf8);
  if (!refused) return {};
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(*refused));
  const std::string name = ShownByNumberOnly(*refused)
                               ? std::string(number)
                               : "'" + Utf8Of(*refused) + "' (" + std::string(number) + ")";
  return name + " はｼﾌﾄJISにない文字のため、入力できません";
}

void ShowRefusedInput(const std::string& message) {
  Dispatch([&] { throw HandlerFailure(message); });
}
