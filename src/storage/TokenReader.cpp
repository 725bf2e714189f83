#include "storage/TokenReader.h"

namespace storage {

bool IsFileSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool TokenReader::SkipSpace() {
  for (;;) {
    const int c = in_.sgetc();
    if (c == std::streambuf::traits_type::eof()) return false;
    if (!IsFileSpace(static_cast<char>(c))) return true;
    in_.sbumpc();
  }
}

bool TokenReader::ReadToken(std::string& token) {
  token.clear();
  if (!SkipSpace()) return false;
  for (int c = in_.sgetc();
       c != std::streambuf::traits_type::eof() && !IsFileSpace(static_cast<char>(c));
       c = in_.snextc()) {
    token += static_cast<char>(c);
  }
  return true;
}

bool TokenReader::ReadNumber(int32_t& value) {
  if (!SkipSpace()) return false;
  int c = in_.sgetc();
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = in_.snextc();
  if (c < '0' || c > '9') return false;
  uint32_t magnitude = 0;
  for (; c >= '0' && c <= '9'; c = in_.snextc()) {
    magnitude = magnitude * 10u + static_cast<uint32_t>(c - '0');
  }
  value = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
  return true;
}

int TokenReader::ReadKeyAndNumber(std::string& key, int32_t& value) {
  if (!ReadToken(key)) return 0;
  return ReadNumber(value) ? 2 : 1;
}

int TokenReader::ReadKeyAndToken(std::string& key, std::string& value) {
  if (!ReadToken(key)) return 0;
  return ReadToken(value) ? 2 : 1;
}

}  // namespace storage
