#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/TokenReader.h"

namespace storage {

// A text value of either file is one token, and "NULL" stands for the empty text, so a text
// with white space inside, blanks at its ends, only blanks, or the word NULL itself cannot come
// back from its line as it was. For each such text the writer puts a stand-in token on the line
// (what older copies of the program read) and records the exact bytes in a trailer after the
// last line the readers consume:
//
//   Prefix_Str_Exact: %20A%20          ("setting.dat")
//   Prefix_Str_Exact: 3 %20A%20        (preset file: the slot index comes first)
//
// The reader applies a record only when the stand-in of its text is the token it actually read
// from that line, so an edited line wins over a stale record, and files without a trailer read
// exactly as before.

enum class TextFileKind {
  kSetting,  // writes "NULL" for a text that is empty once codes 0 to 32 are cut off its ends
  kPreset,   // writes "NULL" for the empty text only; keys in the trailer carry a slot index
};

// The bytes written after the key of a text line: the text unchanged where the token rule
// brings it back whole or trimmed, "NULL" for an empty or blank text, and otherwise the text
// without white space at its ends and with each inner white-space byte turned into '_'.
std::string TextLineValue(const std::string& text, TextFileKind kind);

// The text a value token stands for: "NULL" is the empty text.
std::string TextFromToken(const std::string& token);

// Appends the trailer line for `text` when its line alone would not bring it back.
void AppendExactText(std::string& out, int slot, const std::string& key, const std::string& text,
                     TextFileKind kind);

// A text as read from its line; the trailer may replace it.
struct TextRead {
  int slot;
  std::string key;    // the key the line is written with, whatever token the file had there
  std::string token;  // the value token as read, empty when the file ended after the key
  std::string* target;
};

// Reads whatever follows the last line consumed and applies the trailer records that match one
// of `reads`. Every other token is skipped.
void ApplyExactTexts(TokenReader& reader, const std::vector<TextRead>& reads, TextFileKind kind);

}  // namespace storage
