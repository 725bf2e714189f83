#include "TForm1.h"
#include "storage/PresetFile.h"
#include "storage/SlotSummary.h"

namespace {

constexpr char kPresetFilter[] = "連番作成設定ﾌｧｲﾙ (*.tlyp)|*.tlyp";
constexpr char kPresetExtension[] = "tlyp";

}  // namespace

void TForm1::Btn_StoreClick() {
  ReadPanel();
  const int slot = State_.Panel.StoreNo;
  const std::string question = "現在の設定値をNo." + std::to_string(slot + 1) +
                               "に格納します。\n既存のﾃﾞｰﾀは上書きされますが、よろしいですか？";
  if (services.AskOkCancel(question, "設定値の格納") != QuestionAnswer::Ok) return;
  State_.Slots[slot] = State_.Current;
  ShowSlotSummary(slot);
}

void TForm1::Btn_RetrieveClick() {
  ReadPanel();
  const int slot = State_.Panel.StoreNo;
  const std::string question =
      "設定値をNo." + std::to_string(slot + 1) + "から読出します。\nよろしいですか？";
  if (services.AskOkCancel(question, "設定値の読出し") != QuestionAnswer::Ok) return;
  State_.Current = State_.Slots[slot];
  LoadCurrentToPanel();
  UpdatePreview(false);
  UpdatePrefixSuffixControls();
  UpdatePaddingControls();
  UpdateSubAddressControls();
}

void TForm1::Cmb_StoreNoChange() {
  ReadPanel();
  ShowSlotSummary(State_.Panel.StoreNo);
}

void TForm1::ShowSlotSummary(int index) {
  if (index < 0 || index >= kSlotCount) return;
  const storage::SlotSummary summary = storage::SummarizeSlot(State_.Slots[index]);
  c.Lbl_Prev_DataSetting.SetCaption(summary.DataSetting);
  c.Lbl_Prev_Padding.SetCaption(summary.Padding);
  c.Lbl_Prev_Prefix.SetCaption(summary.Prefix);
  c.Lbl_Prev_Suffix.SetCaption(summary.Suffix);
  c.Lbl_Prev_SubAddress.SetCaption(summary.SubAddress);
  c.Lbl_Prev_DataHorz.SetCaption(summary.DataHorz);
}

// The slots as they were stored: the panel is not read first.
void TForm1::Btn_SaveClick() {
  const std::optional<std::string> path = services.SaveFileName(kPresetFilter, kPresetExtension);
  if (!path) return;
  std::string message;
  if (storage::WritePresetFile(*path, State_.Slots, message) != 1) {
    services.ShowMessage(message);
    return;
  }
  services.ShowMessage("設定値をﾌｧｲﾙに保存しました。");
}

// A failed load keeps what it read into the slots and leaves the summary as it was.
void TForm1::Btn_LoadClick() {
  const std::optional<std::string> path = services.OpenFileName(kPresetFilter, kPresetExtension);
  if (!path) return;
  std::string message;
  if (storage::ReadPresetFile(*path, State_.Slots, message) != 1) {
    services.ShowMessage(message);
    return;
  }
  ShowSlotSummary(State_.Panel.StoreNo);
  services.ShowMessage("ﾌｧｲﾙから設定値を読出しました。");
}
