/*
 * Moves the panel's values between the controls and state_. ReadPanel goes one way, from controls
 * to state_.Panel and on to the record in state_.Current; LoadCurrentToPanel goes the other, from
 * Current through Panel to the controls by way of ApplyPanel. The two combo indexes for the radix
 * share one numbering with the stored values: 0 octal, 1 decimal, 2 hexadecimal. While ApplyPanel
 * fills the controls, Updating is set and tells the change handlers that check it to stand aside.
 */
#include "TForm1.h"
#include "platform/IntegerText.h"

void TForm1::InitControls() {
  controls_.Cmb_DataType.SetItemIndex(1);
  controls_.Cmb_Padding.SetItemIndex(0);
  controls_.Cmb_StoreNo.ClearItems();
  // The items show 1 to kSlotCount while StoreNo holds the item's index, so item "1" is Slots[0].
  // The list is cleared first, so a second call does not double it.
  for (int i = 1; i <= kSlotCount; ++i) controls_.Cmb_StoreNo.AddItem(std::to_string(i));
  controls_.Cmb_StoreNo.SetItemIndex(0);
  controls_.Cmb_SubAddress_Type.SetItemIndex(1);
}

// In this order: the radix comes before the start number that is read in it, and a start
// number that fails leaves the values after it as they were.
void TForm1::ReadPanel() {
  PanelValues& p = state_.Panel;
  p.StoreNo = controls_.Cmb_StoreNo.ItemIndex();
  p.Radix = controls_.Cmb_DataType.ItemIndex();
  p.StayOnTop = controls_.Chk_StayOnTop.Checked();
  p.AckMsg = controls_.Chk_AckMsg.Checked();
  p.DataHorz = controls_.Chk_DataHorz.Checked();
  // Text that is no number, an empty field included, counts as 0 here and in the other StrToIntDef
  // fields.
  p.ReturnCount = StrToIntDef(controls_.Edt_ReturnCount.Text(), 0);
  p.VertHorzInverse = controls_.Chk_VHInverse.Checked();
  p.StartNo = StartNoFromText(controls_.Edt_StartNo.Text(), p.Radix, p.StartNo);
  p.Count = StrToIntDef(controls_.Edt_DataCount.Text(), 0);
  p.Increment = StrToIntDef(controls_.Edt_Increment.Text(), 0);
  p.Digits = StrToIntDef(controls_.Edt_Digits.Text(), 0);
  p.PrefixEnable = controls_.Chk_Prefix.Checked();
  p.SuffixEnable = controls_.Chk_Suffix.Checked();
  p.PrefixStr = controls_.Edt_Prefix.Text();
  p.SuffixStr = controls_.Edt_Suffix.Text();
  p.SubAddEnable = controls_.Chk_SubAddress_Enable.Checked();
  p.SubAddPadding = controls_.Chk_SubAddress_Padding.Checked();
  p.SubAddDelimiter = controls_.Edt_SubAddress_Delimiter.Text();
  p.SubAddCount = StrToIntDef(controls_.Edt_SubAddress_MaxCount.Text(), 0);
  p.SubAddDelimiterTab = controls_.Chk_SubAddress_Delimiter_Tab.Checked();
  // Counts only together with the tab: with the tab off a checked box is still read as false, and
  // a later ApplyPanel would then clear the check.
  p.SubAddOnlyTop = controls_.Chk_SubAddress_OnlyTop.Checked() && p.SubAddDelimiterTab;
  p.SubAddRadix = controls_.Cmb_SubAddress_Type.ItemIndex();
  p.Padding = controls_.Cmb_Padding.ItemIndex();
  // Comes last, so when an exception ends the read early, Current still holds the record of the
  // read before.
  state_.Current = RecordFromPanel(p);
}

void TForm1::ApplyPanel() {
  const PanelValues& p = state_.Panel;
  // p refers to state_.Panel itself. A handler that ran ReadPanel halfway through would overwrite
  // the values not yet shown with the controls' old ones.
  Updating = true;
  controls_.Chk_StayOnTop.SetChecked(p.StayOnTop);
  controls_.Chk_AckMsg.SetChecked(p.AckMsg);
  controls_.Chk_DataHorz.SetChecked(p.DataHorz);
  controls_.Edt_ReturnCount.SetText(IntToStr(p.ReturnCount));
  controls_.Chk_VHInverse.SetChecked(p.VertHorzInverse);
  controls_.Cmb_DataType.SetItemIndex(p.Radix);
  switch (p.Radix) {
    case 0:
      controls_.Edt_StartNo.SetText(IntToOct(p.StartNo));
      break;
    case 1:
      controls_.Edt_StartNo.SetText(IntToStr(p.StartNo));
      break;
    case 2:
      controls_.Edt_StartNo.SetText(IntToHex(p.StartNo));
      break;
    default:
      break;  // no radix: the start field keeps its text
  }
  controls_.Edt_DataCount.SetText(IntToStr(p.Count));
  controls_.Edt_Increment.SetText(IntToStr(p.Increment));
  controls_.Chk_Prefix.SetChecked(p.PrefixEnable);
  controls_.Edt_Prefix.SetText(p.PrefixStr);
  controls_.Chk_Suffix.SetChecked(p.SuffixEnable);
  controls_.Edt_Suffix.SetText(p.SuffixStr);
  controls_.Cmb_Padding.SetItemIndex(p.Padding);
  controls_.Edt_Digits.SetText(IntToStr(p.Digits));
  controls_.Chk_SubAddress_Enable.SetChecked(p.SubAddEnable);
  controls_.Chk_SubAddress_Padding.SetChecked(p.SubAddPadding);
  controls_.Edt_SubAddress_Delimiter.SetText(p.SubAddDelimiter);
  controls_.Edt_SubAddress_MaxCount.SetText(IntToStr(p.SubAddCount));
  controls_.Chk_SubAddress_Delimiter_Tab.SetChecked(p.SubAddDelimiterTab);
  controls_.Chk_SubAddress_OnlyTop.SetChecked(p.SubAddOnlyTop);
  controls_.Cmb_SubAddress_Type.SetItemIndex(p.SubAddRadix);
  Updating = false;
}

void TForm1::LoadCurrentToPanel() {
  // The caller sets Current first. Which controls are enabled is not refreshed here;
  // Btn_RetrieveClick does that with the Update methods afterwards.
  CopyRecordToPanel(state_.Current, state_.Panel);
  ApplyPanel();
}
