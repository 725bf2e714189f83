#include "platform/CodePage932.h"

#include <iconv.h>

#include <cerrno>

namespace {

// "CP932" is Microsoft's table (NEC and IBM extensions, 0x5C as the backslash); glibc's
// "SHIFT_JIS" is the JIS one and maps several characters differently.
constexpr const char* kCp932 = "CP932";

std::optional<std::string> Convert(const char* to, const char* from, std::string_view text) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.resize(text.size() * 3 + 4);
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  bool ok = true;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
      if (errno == E2BIG) {
        size_t used = out.size() - outLeft;
        out.resize(out.size() * 2);
        outPtr = out.data() + used;
        outLeft = out.size() - used;
        continue;
      }
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
  return Convert("UTF-8", kCp932, cp932);
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  return Convert(kCp932, "UTF-8", utf8);
}

std::string Cp932ToUtf8Lossy(std::string_view cp932) {
  if (auto utf8 = Cp932ToUtf8(cp932)) return *utf8;
  std::string out;
  for (char c : cp932) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  return out;
}
