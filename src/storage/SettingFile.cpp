/*
 * Reads and writes the panel's settings as key and value lines, bound to their fields by the table
 * kLines. The reader accepts two layouts and chooses by the first key; both paths meet after the
 * radix value and share one loop for the remaining lines, then the trailer of exact texts. Values
 * land in the panel as they are read, so a failed read leaves the earlier ones changed. The writer
 * produces only the longer layout.
 */
#include "storage/SettingFile.h"

#include <array>
#include <fstream>
#include <vector>

#include "storage/ExactText.h"
#include "storage/FieldLine.h"
#include "storage/TextFile.h"
#include "storage/TokenReader.h"

namespace storage {

namespace {

using Line = FieldLine<PanelValues>;

// In file order. The older layout is lines 6 to 22. "SubAdd_Delimter_Tab:" is spelt as the
// files have always had it.
const std::array<Line, 22> kLines = {{
    {"StayOnTop:", &PanelValues::StayOnTop, "'最前面'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"AckMsg:", &PanelValues::AckMsg, "'確認'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"DataHorz:", &PanelValues::DataHorz, "'横方向ﾃﾞｰﾀ'読出異常です。"},
    {"ReturnCount:", &PanelValues::ReturnCount, "'改行ﾃﾞｰﾀ数'読出異常です。"},
    {"VertHorzInverse:", &PanelValues::VertHorzInverse, "'縦横入替'読出異常です。"},
    {"Radix:", &PanelValues::Radix, "'ﾃﾞｰﾀ数'読出異常です。"},
    {"Start_No:", &PanelValues::StartNo, "'開始番号'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"Count:", &PanelValues::Count, "'ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"Increment:", &PanelValues::Increment, "'増分量'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"Prefix:", &PanelValues::PrefixEnable, "'ﾌﾟﾚﾌｨｯｸｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"Prefix_Str:", &PanelValues::PrefixStr, "'ﾌﾟﾚﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"Suffix:", &PanelValues::SuffixEnable, "'ｻﾌｨｯｸｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"Suffix_Str:", &PanelValues::SuffixStr, "'ｻﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"Padding:", &PanelValues::Padding, "'ﾊﾟﾃﾞｨﾝｸﾞﾀｲﾌﾟ'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"Digits:", &PanelValues::Digits, "'ﾊﾟﾃﾞｨﾝｸﾞ桁数'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"SubAdd_Enable:", &PanelValues::SubAddEnable, "'ｻﾌﾞｱﾄﾞﾚｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"SubAdd_Padding:", &PanelValues::SubAddPadding, "'ｻﾌﾞｱﾄﾞﾚｽ 桁埋め'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"SubAdd_Delimiter:", &PanelValues::SubAddDelimiter,
     "'ｻﾌﾞｱﾄﾞﾚｽ 区切り文字'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"SubAdd_Count:", &PanelValues::SubAddCount, "'ｻﾌﾞｱﾄﾞﾚｽ ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"SubAdd_Delimter_Tab:", &PanelValues::SubAddDelimiterTab,
     "'ｻﾌﾞｱﾄﾞﾚｽ ﾀﾌﾞ'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"SubAdd_Only_Top:", &PanelValues::SubAddOnlyTop, "'ｻﾌﾞｱﾄﾞﾚｽ 先頭のみ'ﾊﾟﾗﾒｰﾀ読出異常です。"},
    {"SubAdd_Radix:", &PanelValues::SubAddRadix, "'ｻﾌﾞｱﾄﾞﾚｽ 基数'ﾊﾟﾗﾒｰﾀ読出異常です。"},
}};

// Tied to the table: a line inserted above "Radix:" means raising this index, since the reader
// splits its work there.
constexpr size_t kRadixLine = 5;  // index of "Radix:", where the older layout begins

}  // namespace

int ReadSettingFile(const std::string& path, PanelValues& panel, std::string& message,
                    ReadFailure* failure) {
  return ReadTextFile(
      path, [&](std::istream& in) { return ReadSettingStream(in, panel, message); }, message,
      failure);
}

int ReadSettingStream(std::istream& in, PanelValues& panel, std::string& message) {
  TokenReader reader(in);
  std::string key;
  int32_t number = 0;
  const auto fail = [&](size_t line) {
    message = kLines[line].message;
    return -1;
  };

  // The first key decides the layout; its line's message stands for either layout.
  if (reader.ReadKeyAndNumber(key, number) != 2) return fail(0);
  // In the older layout the number just read is already the radix. The file has no lines for the
  // settings before it, so four of them get fixed values here, while AckMsg stays as the caller
  // had it.
  if (key == kLines[kRadixLine].key) {
    panel.StayOnTop = false;
    panel.DataHorz = false;
    panel.VertHorzInverse = false;
    panel.ReturnCount = 0;
    panel.Radix = number;
  } else if (key == kLines[0].key) {
    StoreNumber(kLines[0], panel, number);
    // Lines 2 to 5 are taken only under their own keys; a stranger's value is dropped.
    for (size_t line = 1; line < kRadixLine; ++line) {
      if (reader.ReadKeyAndNumber(key, number) != 2) return fail(line);
      // The line is consumed even when its key differs, which keeps the following lines in
      // position; the field then keeps the value it had.
      if (key == kLines[line].key) StoreNumber(kLines[line], panel, number);
    }
    // The sixth line is taken as the radix whatever its key says, which brings this path level
    // with the older layout.
    if (reader.ReadKeyAndNumber(key, number) != 2) return fail(kRadixLine);
    panel.Radix = number;
  } else {
    message = DataFileErrorMessage(key);
    return -1;
  }

  // From here on the keys are not compared: each line is known by its position.
  std::vector<TextRead> texts;
  for (size_t line = kRadixLine + 1; line < kLines.size(); ++line) {
    // Slot 0 is what ApplyExactTexts assumes for records of this kind, which carry no slot number;
    // with another value no record would match. A file that ends right after a text key passes
    // here with an empty text, and the number line that follows then fails.
    if (!ReadFieldLine(reader, kLines[line], panel, 0, texts)) return fail(line);
  }
  ApplyExactTexts(reader, texts, TextFileKind::kSetting);
  message.clear();
  return 1;
}

std::string FormatSettingFile(const PanelValues& panel) {
  std::string out;
  // "StayOnTop:" comes out first, and that key makes the reader choose the longer layout.
  for (const Line& line : kLines) AppendFieldLine(out, line, panel, TextFileKind::kSetting);
  // A delimiter of one tab is written as "NULL" on its own line, so it also gets the record
  // "SubAdd_Delimiter_Exact: %09" here.
  AppendExactTexts(out, kLines, panel, 0, TextFileKind::kSetting);
  return out;
}

int WriteSettingFile(const std::string& path, const PanelValues& panel, std::string& message) {
  if (!SaveTextFile(path, FormatSettingFile(panel), message)) return -1;
  message.clear();
  return 1;
}

}  // namespace storage
