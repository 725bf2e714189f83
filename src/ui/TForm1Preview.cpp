/*
 * Runs the generator for the preview and for the clipboard copy, and serves as the host it works
 * through. Both runs read the panel, call Generate and start over for as long as it answers Retry.
 * The grid, captions, edits and questions come back through the host methods in the second half.
 * While ProcessMessages handles events inside a run, inRun_ holds back a nested preview, copy or
 * close, and Btn_CopyClick catches up on the waiting ones when the run has returned.
 */
#include <memory>

#include "SequenceGridSource.h"
#include "TForm1.h"
#include "generator/Generator.h"

namespace {

// Puts the cursor back however the copy ends.
class BusyCursor {
 public:
  explicit BusyCursor(Services& services) : services_(services) {}
  ~BusyCursor() {
    if (busy_) services_.SetBusyCursor(false);
  }
  // May be called in each round of the retry loop: the cursor is switched once, and the destructor
  // switches it back only if it was.
  void Show() {
    if (!busy_) services_.SetBusyCursor(true);
    busy_ = true;
  }

 private:
  Services& services_;
  bool busy_ = false;
};

}  // namespace

void TForm1::UpdatePreview(bool Interactive) {
  if (inRun_) {
    previewPending_ = true;
    return;
  }
  GenerateResult result;
  do {
    // Read again in each round, since the generator can change an edit through SetEditText before
    // it asks for a retry.
    ReadPanel();
    const SEQ_SETTING copy = state_.Current;
    result = Generate(copy, Interactive, *this, nullptr);
  } while (result == GenerateResult::Retry);
}

int TForm1::CopyToClipboard() {
  BusyCursor cursor(services_);
  std::unique_ptr<ClipboardText> text;
  GenerateResult result;
  do {
    ReadPanel();
    cursor.Show();
    // A fresh text for each round, so whatever a round that ended in Retry put into the old one is
    // dropped with it.
    text = services_.NewClipboardText();
    result = Generate(state_.Current, true, *this, text.get());
  } while (result == GenerateResult::Retry);
  // With any other result SetClipboard is not called and the text is discarded.
  if (result != GenerateResult::List) return 0;
  services_.SetClipboard(std::move(text));
  return 1;
}

void TForm1::Btn_CopyClick() {
  if (inRun_) return;
  int copied = 0;
  try {
    copied = CopyToClipboard();
  } catch (...) {
    // Memory ran short, say: the error box tells the user, and a close or preview that waited
    // for the run is theirs to ask for again, with the window as it was.
    closePending_ = false;
    previewPending_ = false;
    throw;
  }
  if (closePending_) {
    closePending_ = false;
    previewPending_ = false;
    // inRun_ is off again by now, so FormCloseQuery does not put this close off a second time. The
    // waiting preview is dropped and the copy's message is not shown.
    controls_.Form.Close();
    return;
  }
  if (copied == 1) {
    const PanelValues& p = state_.Panel;
    int64_t cells = p.Count;
    if (state_.Current.SubAddEnable) {
      // Widened to 64 bits before multiplying, so large counts do not overflow. A count of 10 with
      // 4 sub-addresses gives 40, or 80 with the tab delimiter.
      cells = int64_t{p.Count} * p.SubAddCount * (p.SubAddDelimiterTab ? 2 : 1);
    }
    if (p.AckMsg) {
      services_.ShowMessage("ﾃﾞｰﾀをｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰしました。\n( ｶｳﾝﾄ = " + std::to_string(cells) +
                            " )");
    }
  }
  if (previewPending_) {
    previewPending_ = false;
    UpdatePreview(false);
  }
}

void TForm1::Btn_PreviewClick() {
  UpdatePreview(false);
}

void TForm1::Stg_DataDrawCell(TCanvas& canvas, int32_t ACol, int32_t ARow, const TRect& Rect,
                              TGridDrawState State) {
  // Set for every cell, as a selected one changes it to yellow. Fixed is tested before selected,
  // so a heading keeps its own colour; among the other rows the odd ones are tinted.
  canvas.SetFontColor(clBlack);
  if (State.Fixed) {
    canvas.SetBrushColor(controls_.Stg_Data.FixedColor());
  } else if (State.Selected) {
    canvas.SetBrushColor(TColor::Rgb(128, 128, 255));
    canvas.SetFontColor(clYellow);
  } else {
    canvas.SetBrushColor(ARow % 2 == 1 ? TColor::Rgb(240, 240, 255) : clWindow);
  }
  canvas.FillRect(Rect);
  if (State.Fixed) canvas.DrawRaisedEdge(Rect);
  canvas.DrawTextCentered(controls_.Stg_Data.Source().Cell(ACol, ARow), InflateRect(Rect, -2, -1));
}

void TForm1::SetGrid(const SequenceGrid& grid) {
  // The source keeps its own copy, so the caller's grid need not outlive this call.
  controls_.Stg_Data.SetSource(std::make_shared<SequenceGridSource>(grid));
}

void TForm1::SetDataCountCaption(const std::string& caption) {
  controls_.Lbl_DataCount.SetCaption(caption);
}

void TForm1::SetColRowCaption(const std::string& caption) {
  controls_.Lbl_ColRow.SetCaption(caption);
}

TEdit& TForm1::EditOf(PanelEdit edit) const {
  switch (edit) {
    case PanelEdit::StartNo:
      return controls_.Edt_StartNo;
    case PanelEdit::DataCount:
      return controls_.Edt_DataCount;
    case PanelEdit::Increment:
      return controls_.Edt_Increment;
    case PanelEdit::Digits:
      return controls_.Edt_Digits;
    case PanelEdit::SubAddressMaxCount:
      // Leaves the switch for the return below, which also catches a value without a case: a new
      // PanelEdit needs its own case or it ends up at this edit.
      break;
  }
  return controls_.Edt_SubAddress_MaxCount;
}

std::string TForm1::EditText(PanelEdit edit) const {
  return EditOf(edit).Text();
}

void TForm1::SetEditText(PanelEdit edit, const std::string& text) {
  EditOf(edit).SetText(text);
}

bool TForm1::EditEnabled(PanelEdit edit) const {
  return EditOf(edit).Enabled();
}

void TForm1::SetFocus(PanelEdit edit) {
  EditOf(edit).SetFocus();
}

void TForm1::ShowMessage(const std::string& text) {
  services_.ShowMessage(text);
}

WidthAnswer TForm1::AskWidthCorrection(const std::string& text, const std::string& caption) {
  switch (services_.AskYesNoCancel(text, caption)) {
    case QuestionAnswer::Yes:
      return WidthAnswer::Yes;
    case QuestionAnswer::No:
      return WidthAnswer::No;
    default:
      return WidthAnswer::Cancel;
  }
}

void TForm1::ProcessMessages() {
  // On only while events are handled, which is how UpdatePreview, Btn_CopyClick and FormCloseQuery
  // know that they were called from within a run.
  inRun_ = true;
  services_.ProcessMessages();
  inRun_ = false;
}
