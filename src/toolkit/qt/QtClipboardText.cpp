/*
 * Gathers code page 932 text as UTF-8 in one byte array, where used_ marks how much of it counts
 * as written. Write converts and appends, Reserve and Place size the array beforehand, and Take
 * finishes a held-back byte and hands the array over.
 */
#include "toolkit/qt/QtClipboardText.h"

#include <algorithm>
#include <cstring>

#include "platform/CodePage932.h"
#include "toolkit/AllocationFault.h"

void QtClipboardText::Reserve(int64_t size) {
  if (size <= 0 || used_ + size <= bytes_.size()) return;
  CheckAllocation();
  QByteArray bytes(used_ + static_cast<qsizetype>(size), Qt::Uninitialized);
  std::memcpy(bytes.data(), bytes_.constData(), static_cast<size_t>(used_));
  bytes_ = std::move(bytes);
}

char* QtClipboardText::Place(int64_t size) {
  // Only an object with nothing written gives out its space. The whole size counts as written at
  // once, so the caller has to fill every byte.
  if (used_ != 0 || !carry_.empty() || size <= 0) return nullptr;
  CheckAllocation();
  // Not touched here: the writers' first touch shares the page faults out among them.
  bytes_ = QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
  used_ = bytes_.size();
  return bytes_.data();
}

void QtClipboardText::Append(const char* data, size_t size) {
  if (used_ + static_cast<qsizetype>(size) > bytes_.size()) {
    // Asking for at least used_ more doubles a full array, which keeps many small writes cheap:
    // with 100 of 100 bytes used, a 10-byte write makes it 200.
    Reserve(std::max<int64_t>(static_cast<int64_t>(size), used_));
  }
  std::memcpy(bytes_.data() + used_, data, size);
  used_ += static_cast<qsizetype>(size);
}

void QtClipboardText::Write(const char* data, size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  if (carry_.empty() &&
      std::none_of(bytes, bytes + size, [](unsigned char c) { return c >= 0x80; })) {
    Append(data, size);
    return;
  }
  std::string text = carry_ + std::string(data, size);
  carry_.clear();
  // Hold back a lead byte whose second byte comes with the next write.
  size_t whole = 0;
  // Walked from the start, as a second byte can look like a lead byte. For 41 82, whole ends at 1
  // and 82 is carried; a next write of A0 completes 82 A0.
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsCp932LeadByte(static_cast<unsigned char>(text[i]))) {
      if (i + 1 == text.size()) break;
      ++i;
    }
    whole = i + 1;
  }
  carry_ = text.substr(whole);
  std::string utf8 = Cp932ToUtf8Lossy(std::string_view(text).substr(0, whole));
  Append(utf8.data(), utf8.size());
}

QByteArray QtClipboardText::Take() {
  if (!carry_.empty()) {
    std::string utf8 = Cp932ToUtf8Lossy(carry_);
    carry_.clear();
    Append(utf8.data(), utf8.size());
  }
  bytes_.truncate(used_);
  used_ = 0;
  return std::move(bytes_);
}
