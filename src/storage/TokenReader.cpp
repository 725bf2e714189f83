/*
 * Splits the input into tokens and numbers straight from the stream's buffer, past the stream's
 * own formatting and state flags. Bytes are peeked at first and consumed only once accepted, so
 * the byte that ends a token is still there for the next read. Once a token passes its cap,
 * overlong_ stays set and makes SkipSpace, and through it every later read, fail.
 */
#include "storage/TokenReader.h"

namespace storage {

bool IsFileSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool TokenReader::SkipSpace() {
  if (overlong_) return false;
  for (;;) {
    const int c = in_.sgetc();
    // Compared as an int before the cast, so a byte of 0xFF is not mistaken for the end.
    if (c == std::streambuf::traits_type::eof()) return false;
    if (!IsFileSpace(static_cast<char>(c))) return true;
    in_.sbumpc();
  }
}

bool TokenReader::ReadToken(std::string& token, size_t maxBytes) {
  token.clear();
  if (!SkipSpace()) return false;
  for (int c = in_.sgetc();
       c != std::streambuf::traits_type::eof() && !IsFileSpace(static_cast<char>(c));
       c = in_.snextc()) {
    // Tested before the byte is added: a token of exactly maxBytes passes, and one byte more
    // fails.
    if (token.size() == maxBytes) {
      token.clear();
      overlong_ = true;
      return false;
    }
    token += static_cast<char>(c);
  }
  return true;
}

bool TokenReader::ReadNumber(int32_t& value) {
  if (!SkipSpace()) return false;
  int c = in_.sgetc();
  const bool negative = c == '-';
  // The sign is consumed even when no digit follows, so "-x" fails and leaves "x".
  if (c == '-' || c == '+') c = in_.snextc();
  if (c < '0' || c > '9') return false;
  // Leading zeros never reach the limit; their number is bounded by the token cap instead.
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  uint64_t magnitude = 0;
  // The magnitude is at most 2^31 before each step, so the 64-bit product cannot overflow.
  for (size_t digits = 0; c >= '0' && c <= '9'; c = in_.snextc(), ++digits) {
    magnitude = magnitude * 10u + static_cast<uint64_t>(c - '0');
    if (magnitude > limit || digits == kMaxTokenBytes) return false;
  }
  // Negated in 64 bits, because 2147483648 has no positive 32-bit form although -2147483648 is
  // valid.
  value = static_cast<int32_t>(negative ? 0 - static_cast<int64_t>(magnitude)
                                        : static_cast<int64_t>(magnitude));
  return true;
}

int TokenReader::ReadKeyAndNumber(std::string& key, int32_t& value) {
  if (!ReadToken(key)) return 0;
  return ReadNumber(value) ? 2 : 1;
}

int TokenReader::ReadKeyAndToken(std::string& key, std::string& value) {
  if (!ReadToken(key)) return 0;
  if (ReadToken(value)) return 2;
  // An overlong value gives 0, a missing one 1.
  return overlong_ ? 0 : 1;
}

}  // namespace storage
