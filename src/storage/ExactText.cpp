#include "storage/ExactText.h"

#include <algorithm>

#include "platform/IntegerText.h"

namespace storage {

namespace {

constexpr char kNull[] = "NULL";
constexpr char kExactSuffix[] = "_Exact:";
// A record writes each byte of its text as at most three.
constexpr size_t kMaxEncodedBytes = 3 * kMaxTokenBytes;

std::string TrimFileSpace(const std::string& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsFileSpace);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsFileSpace).base();
  return first < last ? std::string(first, last) : std::string();
}

bool IsBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

bool OnlyBlankOrControl(const std::string& text) {
  return std::all_of(text.begin(), text.end(), IsBlankOrControl);
}

// The token a reader gets from the line of `text`.
std::string StandIn(const std::string& text, TextFileKind kind) {
  return TrimFileSpace(TextLineValue(text, kind));
}

// Bytes that would end the token, and '%' itself, as %XX; everything else (code page 932
// included: its trail bytes are all above 0x3F) as it is.
std::string Encode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || byte == '%') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> Decode(const std::string& token) {
  std::string out;
  for (size_t i = 0; i < token.size(); ++i) {
    if (token[i] != '%') {
      out += token[i];
      continue;
    }
    if (i + 2 >= token.size()) return std::nullopt;
    const int high = HexValue(token[i + 1]);
    const int low = HexValue(token[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

}  // namespace

std::string TextLineValue(const std::string& text, TextFileKind kind) {
  if (text.empty() || (kind == TextFileKind::kSetting && OnlyBlankOrControl(text))) return kNull;
  std::string core = TrimFileSpace(text);
  if (core.empty()) return kNull;
  const bool spaceInside = std::any_of(core.begin(), core.end(), IsFileSpace);
  const bool onlyBlanksAround = std::none_of(
      text.begin(), text.end(), [](char c) { return IsFileSpace(c) && c != ' ' && c != '\t'; });
  if (!spaceInside && onlyBlanksAround) return text;
  // Line breaks and inner blanks would split the line; the trailer keeps the real text.
  std::replace_if(core.begin(), core.end(), IsFileSpace, '_');
  return core;
}

std::string TextFromToken(const std::string& token) {
  return token == kNull ? std::string() : token;
}

void AppendExactText(std::string& out, int slot, const std::string& key, const std::string& text,
                     TextFileKind kind) {
  if (TextFromToken(StandIn(text, kind)) == text) return;
  out += key.substr(0, key.size() - 1) + kExactSuffix + " ";
  if (kind == TextFileKind::kPreset) out += std::to_string(slot) + " ";
  out += Encode(text) + "\r\n";
}

void ApplyExactTexts(TokenReader& reader, const std::vector<TextRead>& reads, TextFileKind kind) {
  const std::string suffix = kExactSuffix;
  std::string token;
  while (reader.ReadToken(token, kMaxEncodedBytes)) {
    if (token.size() <= suffix.size() || !token.ends_with(suffix)) continue;
    const std::string key = token.substr(0, token.size() - suffix.size()) + ":";
    int slot = 0;
    if (kind == TextFileKind::kPreset) {
      std::string slotText;
      if (!reader.ReadToken(slotText, kMaxEncodedBytes)) return;
      const auto number = ParseDecimal(slotText);
      if (!number) continue;
      slot = *number;
    }
    std::string encoded;
    if (!reader.ReadToken(encoded, kMaxEncodedBytes)) return;
    const auto exact = Decode(encoded);
    // Longer than a line may carry, it could not be written back readably.
    if (!exact || exact->size() > kMaxTokenBytes) continue;
    for (const TextRead& read : reads) {
      if (read.slot == slot && read.key == key && StandIn(*exact, kind) == read.token) {
        *read.target = *exact;
      }
    }
  }
}

}  // namespace storage
