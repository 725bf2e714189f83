#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "storage/ExactText.h"
#include "storage/TokenReader.h"

namespace storage {

// One key and value line of a text file, bound to the field of `Record` it carries. A line
// without a field holds a number that the reader reads and drops.
template <typename Record>
struct FieldLine {
  const char* key;
  std::variant<std::monostate, int32_t Record::*, bool Record::*, std::string Record::*> field;
  const char* message;  // shown when the line cannot be read

  bool IsText() const { return std::holds_alternative<std::string Record::*>(field); }
};

// A flag is on only for 1; other numbers are taken as read, without a range check.
template <typename Record>
void StoreNumber(const FieldLine<Record>& line, Record& record, int32_t number) {
  if (auto member = std::get_if<int32_t Record::*>(&line.field)) record.*(*member) = number;
  if (auto member = std::get_if<bool Record::*>(&line.field)) record.*(*member) = number == 1;
}

// Reads the line into `record` at once. A number line needs its key and a 32-bit number; a text
// line only its key, and the text is empty when the file ends there. A token over the cap fails
// either. False when the line fails.
template <typename Record>
bool ReadFieldLine(TokenReader& reader, const FieldLine<Record>& line, Record& record, int slot,
                   std::vector<TextRead>& texts) {
  std::string key;
  if (auto member = std::get_if<std::string Record::*>(&line.field)) {
    std::string token;
    if (reader.ReadKeyAndToken(key, token) == 0) return false;
    record.*(*member) = TextFromToken(token);
    texts.push_back({slot, line.key, token, &(record.*(*member))});
    return true;
  }
  int32_t number = 0;
  if (reader.ReadKeyAndNumber(key, number) != 2) return false;
  StoreNumber(line, record, number);
  return true;
}

// Writes a line that has a field: "<key> <value>" and CR LF.
template <typename Record>
void AppendFieldLine(std::string& out, const FieldLine<Record>& line, const Record& record,
                     TextFileKind kind) {
  out += line.key;
  out += ' ';
  if (auto member = std::get_if<int32_t Record::*>(&line.field)) {
    out += std::to_string(record.*(*member));
  } else if (auto member = std::get_if<bool Record::*>(&line.field)) {
    out += record.*(*member) ? '1' : '0';
  } else if (auto member = std::get_if<std::string Record::*>(&line.field)) {
    out += TextLineValue(record.*(*member), kind);
  }
  out += "\r\n";
}

// The trailer records of the record's texts that need one.
template <typename Record, typename Lines>
void AppendExactTexts(std::string& out, const Lines& lines, const Record& record, int slot,
                      TextFileKind kind) {
  for (const FieldLine<Record>& line : lines) {
    if (auto member = std::get_if<std::string Record::*>(&line.field)) {
      AppendExactText(out, slot, line.key, record.*(*member), kind);
    }
  }
}

}  // namespace storage
