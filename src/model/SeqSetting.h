#pragma once

#include <cstdint>
#include <string>

// One complete numbering setting. Texts are code page 932 bytes, held by value, so a copy never
// shares anything with its source. Field order is the order the files and the slots use.
struct SEQ_SETTING {
  int32_t Radix = 0;    // 0 octal, 1 decimal, 2 hexadecimal, -1 none selected
  int32_t StartNo = 0;  // -1: no start number entered
  int32_t Count = 0;
  int32_t Increment = 0;
  std::string PrefixStr;  // empty while the prefix is switched off
  std::string SuffixStr;  // empty while the suffix is switched off
  int32_t Padding = 0;    // 0 none, 1 spaces, 2 zeros, -1 none selected
  int32_t Digits = 0;
  bool SubAddEnable = false;
  bool SubAddPadding = false;
  std::string SubAddDelimiter;
  int32_t SubAddCount = 0;
  bool SubAddDelimiterTab = false;
  bool SubAddOnlyTop = false;  // never true while SubAddDelimiterTab is false
  int32_t SubAddRadix = 0;
  bool DataHorz = false;         // carried by the files; the generator only warns on it
  int32_t ReturnCount = 0;       // items per column block, 0 for a single block
  bool VertHorzInverse = false;  // read the list out column by column

  bool operator==(const SEQ_SETTING&) const = default;
};
