/*
 * Reads and writes the preset text file, with one table, kBlock, setting the line order and field
 * of each line for both directions. A read takes the count line, walks the table once per block,
 * storing values directly in that block's slot, and finally lets the trailer records restore texts
 * that a single token cannot carry. A write formats the slots in memory, blocks first and trailer
 * after, and passes the finished string on to be saved.
 */
#include "storage/PresetFile.h"

#include <fstream>
#include <vector>

#include "storage/ExactText.h"
#include "storage/FieldLine.h"
#include "storage/TextFile.h"
#include "storage/TokenReader.h"

namespace storage {

namespace {

using Line = FieldLine<SEQ_SETTING>;

constexpr char kDataCountKey[] = "DataCount:";

// One block, in file order. "No:", "Prefix:" and "Suffix:" are read and dropped: the block's
// place decides its slot, and the texts decide whether prefix and suffix are on.
const std::array<Line, 21> kBlock = {{
    {"No:", {}, "'ﾃﾞｰﾀNo'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"Radix:", &SEQ_SETTING::Radix, "'基数ﾀｲﾌﾟ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"Start_No:", &SEQ_SETTING::StartNo, "'開始番号'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"Count:", &SEQ_SETTING::Count, "'ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"Increment:", &SEQ_SETTING::Increment, "'増分量'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"Prefix:", {}, "'ﾌﾟﾚﾌｨｯｸｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"Prefix_Str:", &SEQ_SETTING::PrefixStr, "'ﾌﾟﾚﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"Suffix:", {}, "'ｻﾌｨｯｸｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"Suffix_Str:", &SEQ_SETTING::SuffixStr, "'ｻﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"Padding:", &SEQ_SETTING::Padding, "'ﾊﾟﾃﾞｨﾝｸﾞﾀｲﾌﾟ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"Digits:", &SEQ_SETTING::Digits, "'ﾊﾟﾃﾞｨﾝｸﾞ桁数'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"SubAdd_Enable:", &SEQ_SETTING::SubAddEnable, "'ｻﾌﾞｱﾄﾞﾚｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"SubAdd_Padding:", &SEQ_SETTING::SubAddPadding, "'ｻﾌﾞｱﾄﾞﾚｽ 桁埋め'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"SubAdd_Delimiter:", &SEQ_SETTING::SubAddDelimiter,
     "'ｻﾌﾞｱﾄﾞﾚｽ 区切り文字'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"SubAdd_Count:", &SEQ_SETTING::SubAddCount, "'ｻﾌﾞｱﾄﾞﾚｽ ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"SubAdd_Delimter_Tab:", &SEQ_SETTING::SubAddDelimiterTab,
     "'ｻﾌﾞｱﾄﾞﾚｽ ﾀﾌﾞ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"SubAdd_Only_Top:", &SEQ_SETTING::SubAddOnlyTop,
     "'ｻﾌﾞｱﾄﾞﾚｽ 先頭のみ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No."},
    {"SubAdd_Radix:", &SEQ_SETTING::SubAddRadix, "'ｻﾌﾞｱﾄﾞﾚｽ 基数'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"DataHorz:", &SEQ_SETTING::DataHorz, "'横方向ﾃﾞｰﾀ'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"ReturnCount:", &SEQ_SETTING::ReturnCount, "'改行ﾃﾞｰﾀ数'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"VertHorzInverse:", &SEQ_SETTING::VertHorzInverse, "'縦横入替'ﾊﾟﾗﾒｰﾀ読出異常です。"},
}};

// Only the messages of the first 17 lines of a block name the slot.
constexpr size_t kLinesNamingSlot = 17;

// The numbers of the lines the reader drops, as the writer derives them.
int32_t DroppedNumber(size_t line, const SEQ_SETTING& slot, int index) {
  // Called only for the table's lines without a field, at indexes 0, 5 and 7, so the last return
  // serves "Suffix:". Moving or adding such a line in kBlock means changing these indexes too.
  if (line == 0) return index;
  if (line == 5) return slot.PrefixStr.empty() ? 0 : 1;
  return slot.SuffixStr.empty() ? 0 : 1;
}

}  // namespace

int ReadPresetFile(const std::string& path, PresetSlots& slots, std::string& message,
                   ReadFailure* failure) {
  return ReadTextFile(
      path, [&](std::istream& in) { return ReadPresetStream(in, slots, message); }, message,
      failure);
}

int ReadPresetStream(std::istream& in, PresetSlots& slots, std::string& message) {
  TokenReader reader(in);
  std::string key;
  int32_t count = 0;
  if (reader.ReadKeyAndNumber(key, count) != 2) {
    message = "'ﾃﾞｰﾀ数'読出異常です。";
    return -1;
  }
  if (key != kDataCountKey) {
    message = DataFileErrorMessage(key);
    return -1;
  }
  // A count of 12 gives 10 blocks, and ApplyExactTexts passes over what the other two hold. A
  // count of 3 fills slots 0 to 2 and leaves the rest as the caller had them; zero or a negative
  // count reads no block.
  const int blocks = count > kSlotCount ? kSlotCount : count;
  // Its entries point at the strings inside `slots`, which stay in place because the array has a
  // fixed size.
  std::vector<TextRead> texts;
  for (int index = 0; index < blocks; ++index) {
    for (size_t line = 0; line < kBlock.size(); ++line) {
      // The keys inside a block are not compared, so the lines must come in table order with none
      // left out.
      if (ReadFieldLine(reader, kBlock[line], slots[index], index, texts)) continue;
      message = kBlock[line].message;
      // These messages end in an open "(No.", which slot 3 completes as "(No.3)".
      if (line < kLinesNamingSlot) message += std::to_string(index) + ")";
      return -1;
    }
  }
  ApplyExactTexts(reader, texts, TextFileKind::kPreset);
  message.clear();
  return 1;
}

std::string FormatPresetFile(const PresetSlots& slots) {
  std::string out = std::string(kDataCountKey) + " " + std::to_string(kSlotCount) + "\r\n";
  for (int index = 0; index < kSlotCount; ++index) {
    for (size_t line = 0; line < kBlock.size(); ++line) {
      if (std::holds_alternative<std::monostate>(kBlock[line].field)) {
        out += std::string(kBlock[line].key) + " " +
               std::to_string(DroppedNumber(line, slots[index], index)) + "\r\n";
      } else {
        AppendFieldLine(out, kBlock[line], slots[index], TextFileKind::kPreset);
      }
    }
  }
  // The trailer has to follow the last block, because the reader takes block lines by position.
  // The prefix "A B" in slot 3 stands as "A_B" in its block and as "Prefix_Str_Exact: 3 A%20B"
  // here.
  for (int index = 0; index < kSlotCount; ++index) {
    AppendExactTexts(out, kBlock, slots[index], index, TextFileKind::kPreset);
  }
  return out;
}

int WritePresetFile(const std::string& path, const PresetSlots& slots, std::string& message) {
  if (!SaveTextFile(path, FormatPresetFile(slots), message)) return -1;
  message.clear();
  return 1;
}

}  // namespace storage
