/*
 * Stores the panel in numbered slots, brings a slot back to the panel, and saves or loads all
 * slots as a preset file. The slots live in state_.Slots and are indexed by StoreNo, counted from
 * 0, while the questions show the number plus one. Storing and retrieving go through
 * state_.Current; saving and loading touch only the slots, so loaded values reach the panel only
 * with a retrieve.
 */
#include "TForm1.h"
#include "storage/PresetFile.h"
#include "storage/SlotSummary.h"

namespace {

constexpr char kPresetFilter[] = "連番作成設定ﾌｧｲﾙ (*.tlyp)|*.tlyp";
constexpr char kPresetExtension[] = "tlyp";

}  // namespace

void TForm1::Btn_StoreClick() {
  ReadPanel();
  const int slot = state_.Panel.StoreNo;
  const std::string question = "現在の設定値をNo." + std::to_string(slot + 1) +
                               "に格納します。\n既存のﾃﾞｰﾀは上書きされますが、よろしいですか？";
  if (services_.AskOkCancel(question, "設定値の格納") != QuestionAnswer::Ok) return;
  // Current is the panel as ReadPanel took it before the question. The slot changes in memory
  // only; Btn_SaveClick writes it to a file.
  state_.Slots[slot] = state_.Current;
  ShowSlotSummary(slot);
}

void TForm1::Btn_RetrieveClick() {
  ReadPanel();
  const int slot = state_.Panel.StoreNo;
  const std::string question =
      "設定値をNo." + std::to_string(slot + 1) + "から読出します。\nよろしいですか？";
  if (services_.AskOkCancel(question, "設定値の読出し") != QuestionAnswer::Ok) return;
  // Must come after ReadPanel, which overwrites Current, and be followed at once by
  // LoadCurrentToPanel: the preview reads the controls again and would otherwise replace the
  // slot's values with the old ones.
  state_.Current = state_.Slots[slot];
  LoadCurrentToPanel();
  UpdatePreview(false);
  // Handlers that check Updating did nothing while the controls were filled, so the enabled fields
  // are brought up to date here.
  UpdatePrefixSuffixControls();
  UpdatePaddingControls();
  UpdateSubAddressControls();
}

void TForm1::Cmb_StoreNoChange() {
  ReadPanel();
  ShowSlotSummary(state_.Panel.StoreNo);
}

void TForm1::ShowSlotSummary(int index) {
  // A combo without a selection gives -1; the labels then keep their last text.
  if (index < 0 || index >= kSlotCount) return;
  const storage::SlotSummary summary = storage::SummarizeSlot(state_.Slots[index]);
  controls_.Lbl_Prev_DataSetting.SetCaption(summary.DataSetting);
  controls_.Lbl_Prev_Padding.SetCaption(summary.Padding);
  controls_.Lbl_Prev_Prefix.SetCaption(summary.Prefix);
  controls_.Lbl_Prev_Suffix.SetCaption(summary.Suffix);
  controls_.Lbl_Prev_SubAddress.SetCaption(summary.SubAddress);
  controls_.Lbl_Prev_DataHorz.SetCaption(summary.DataHorz);
}

// The slots as they were stored: the panel is not read first.
void TForm1::Btn_SaveClick() {
  const std::optional<std::string> path = services_.SaveFileName(kPresetFilter, kPresetExtension);
  if (!path) return;
  std::string message;
  if (storage::WritePresetFile(*path, state_.Slots, message) != 1) {
    services_.ShowMessage(message);
    return;
  }
  services_.ShowMessage("設定値をﾌｧｲﾙに保存しました。");
}

// A failed load keeps what it read into the slots and leaves the summary as it was.
void TForm1::Btn_LoadClick() {
  const std::optional<std::string> path = services_.OpenFileName(kPresetFilter, kPresetExtension);
  if (path) LoadPresetFile(*path);
}

void TForm1::LoadPresetFile(const std::string& path) {
  std::string message;
  storage::ReadFailure failure;
  if (storage::ReadPresetFile(path, state_.Slots, message, &failure) != 1) {
    services_.ShowMessage(ReadFailureText(message, failure));
    return;
  }
  // Shows the selected slot's new content, as the load may have replaced it.
  ShowSlotSummary(state_.Panel.StoreNo);
  services_.ShowMessage("ﾌｧｲﾙから設定値を読出しました。");
}
