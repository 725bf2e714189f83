#include "generator/Generator.h"

#include <algorithm>
#include <cstdio>

#include "generator/ListText.h"
#include "generator/NumberFormat.h"

namespace {

// The preview stops after the item at which more than this many entries have been written.
constexpr int64_t kPreviewEntries = 10000;
// Runs of more items than this let the window handle its messages while they go on.
constexpr int64_t kPumpItems = 50000;

// The entries per item, entries, rows and columns of a run, worked out in 64 bits so that a
// setting from a file that overflows 32 bits can be refused before anything is sized.
struct RunLayout {
  int64_t entriesPerItem = 1;
  int64_t entries = 0;
  int64_t rows = 0;
  int64_t columns = 0;
  bool tabSplit = false;

  explicit RunLayout(const SEQ_SETTING& s) {
    tabSplit = s.SubAddEnable && s.SubAddDelimiterTab;
    entriesPerItem = s.SubAddEnable && s.SubAddCount > 0 ? s.SubAddCount : 1;
    entries = int64_t{s.Count} * entriesPerItem;
    if (s.ReturnCount > 0) {
      rows = int64_t{s.ReturnCount} * entriesPerItem;
      columns = entries / rows + (entries % rows != 0 ? 1 : 0);
    } else {
      rows = entries;
      columns = 1;
    }
    if (tabSplit) columns *= 2;
  }

  // Every count of the grid, headers included, stays a 32-bit count.
  bool Fits() const {
    return rows < INT32_MAX && columns < INT32_MAX && rows * columns <= INT32_MAX;
  }
};

void Refuse(GeneratorHost& host, bool Interactive, const char* message, PanelEdit focus,
            bool onlyIfEnabled = false) {
  if (Interactive) host.ShowMessage(message);
  if (!onlyIfEnabled || host.EditEnabled(focus)) host.SetFocus(focus);
}

// The longest number of the run, as FormatNumber writes it.
int64_t LongestNumber(const SEQ_SETTING& s) {
  if (s.Count <= 0) return 0;
  int64_t last = int64_t{s.StartNo} + int64_t{s.Count - 1} * s.Increment;
  if (last >= INT32_MIN && last <= INT32_MAX) {
    // Without a wrap the values run one way, and in every radix no number inside such a run is
    // longer than both ends: decimal grows away from 0 both ways, and octal and hexadecimal
    // write every negative value at one length.
    return std::max(NumberLength(s, s.StartNo), NumberLength(s, static_cast<int32_t>(last)));
  }
  const int64_t longestPossible = NumberLength(s, INT32_MIN);
  int64_t longest = 0;
  uint32_t value = static_cast<uint32_t>(s.StartNo);
  for (int32_t n = 0; n < s.Count && longest < longestPossible; ++n) {
    longest = std::max(longest, NumberLength(s, static_cast<int32_t>(value)));
    value += static_cast<uint32_t>(s.Increment);
  }
  return longest;
}

}  // namespace

std::string generator_text::WidthQuestion(int64_t longest, int32_t digits) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer,
                "作成されるﾃﾞｰﾀの桁数が設定の桁数を超えます。(最大長:%lld桁 ⇔ 設定:%d桁)\n"
                "補正しますか?",
                static_cast<long long>(longest), digits);
  return buffer;
}

bool ValidateSetting(const SEQ_SETTING& setting, bool Interactive, GeneratorHost& host) {
  using namespace generator_text;
  const PanelValues& panel = host.Panel();
  if (setting.Count == 0) {
    Refuse(host, Interactive, kCountInvalid, PanelEdit::DataCount);
    return false;
  }
  // The digits edit takes two characters; a wider width can only come from a file, a slot or
  // the command line, and no cell is made that wide.
  if (panel.Padding != 0 && (panel.Digits == 0 || panel.Digits > kMaxDigits)) {
    Refuse(host, Interactive, kPaddingDigits, PanelEdit::Digits);
    return false;
  }
  if (host.EditText(PanelEdit::Increment).empty()) {
    Refuse(host, Interactive, kEnterIncrement, PanelEdit::Increment);
    return false;
  }
  if (setting.StartNo == -1) {
    Refuse(host, Interactive, kEnterStartNo, PanelEdit::StartNo);
    return false;
  }
  if (panel.SubAddEnable && host.EditText(PanelEdit::SubAddressMaxCount).empty()) {
    Refuse(host, Interactive, kEnterSubAddressCount, PanelEdit::SubAddressMaxCount, true);
    return false;
  }
  // A negative count, which only a pasted text or a file brings, would leave the entries
  // without the tab the split needs; it is refused like 0.
  if (panel.SubAddEnable && panel.SubAddCount <= 0) {
    Refuse(host, Interactive, kSubAddressCountInvalid, PanelEdit::SubAddressMaxCount, true);
    return false;
  }
  if (setting.DataHorz && setting.ReturnCount == 0 && Interactive) {
    host.ShowMessage(kHorizontalWarning);
  }
  return true;
}

GenerateResult Generate(const SEQ_SETTING& setting, bool Interactive, GeneratorHost& host,
                        TextSink* sink, const ListFormat& format) {
  using namespace generator_text;
  SequenceGrid grid;
  const RunLayout layout(setting);
  if (setting.Count < 0 || !layout.Fits()) {
    // Only a file can bring such a count; refuse it before the grid is sized by it.
    host.SetGrid(grid);
    host.SetDataCountCaption("0");
    host.SetColRowCaption("0/0");
    Refuse(host, Interactive, setting.Count < 0 ? kCountInvalid : kTooLarge, PanelEdit::DataCount);
    return GenerateResult::Refused;
  }
  const auto columns = static_cast<int32_t>(layout.columns);
  const auto rows = static_cast<int32_t>(layout.rows);
  PrepareGrid(grid, columns, rows);
  host.SetGrid(grid);
  host.SetDataCountCaption(std::to_string(layout.tabSplit ? 2 * layout.entries : layout.entries));
  host.SetColRowCaption(std::to_string(columns) + "/" + std::to_string(rows));

  if (!ValidateSetting(setting, Interactive, host)) return GenerateResult::Refused;

  const int64_t longest = LongestNumber(setting);
  if (setting.Padding > 0 && longest > setting.Digits && Interactive) {
    switch (host.AskWidthCorrection(WidthQuestion(longest, setting.Digits), kWidthCaption)) {
      case WidthAnswer::Yes:
        host.SetEditText(PanelEdit::Digits, std::to_string(longest));
        host.ReadPanel();
        return GenerateResult::Retry;
      case WidthAnswer::No:
        break;
      case WidthAnswer::Cancel:
        host.ShowMessage(kCancelled);
        return GenerateResult::Cancelled;
    }
  }

  int64_t items = setting.Count;
  if (!Interactive) items = std::min(items, kPreviewEntries / layout.entriesPerItem + 1);
  grid.Fill(setting, static_cast<int32_t>(layout.entriesPerItem), layout.tabSplit,
            static_cast<int32_t>(items));
  host.SetGrid(grid);

  if (sink != nullptr) {
    // The grid is computed, so the work of a run is reading its text out; a long one gives the
    // window its turns meanwhile.
    std::function<void()> pump;
    if (setting.Count > kPumpItems) pump = [&host] { host.ProcessMessages(); };
    WriteListText(grid, *sink, pump, format);
  }
  return GenerateResult::List;
}
