#include "TForm1.h"
#include "platform/IntegerText.h"

void TForm1::InitControls() {
  c.Cmb_DataType.SetItemIndex(1);
  c.Cmb_Padding.SetItemIndex(0);
  c.Cmb_StoreNo.ClearItems();
  for (int i = 1; i <= kSlotCount; ++i) c.Cmb_StoreNo.AddItem(std::to_string(i));
  c.Cmb_StoreNo.SetItemIndex(0);
  c.Cmb_SubAddress_Type.SetItemIndex(1);
}

// In this order: the radix comes before the start number that is read in it, and a start
// number that fails leaves the values after it as they were.
void TForm1::ReadPanel() {
  PanelValues& p = State_.Panel;
  p.StoreNo = c.Cmb_StoreNo.ItemIndex();
  p.Radix = c.Cmb_DataType.ItemIndex();
  p.StayOnTop = c.Chk_StayOnTop.Checked();
  p.AckMsg = c.Chk_AckMsg.Checked();
  p.DataHorz = c.Chk_DataHorz.Checked();
  p.ReturnCount = StrToIntDef(c.Edt_ReturnCount.Text(), 0);
  p.VertHorzInverse = c.Chk_VHInverse.Checked();
  p.StartNo = StartNoFromText(c.Edt_StartNo.Text(), p.Radix, p.StartNo);
  p.Count = StrToIntDef(c.Edt_DataCount.Text(), 0);
  p.Increment = StrToIntDef(c.Edt_Increment.Text(), 0);
  p.Digits = StrToIntDef(c.Edt_Digits.Text(), 0);
  p.PrefixEnable = c.Chk_Prefix.Checked();
  p.SuffixEnable = c.Chk_Suffix.Checked();
  p.PrefixStr = c.Edt_Prefix.Text();
  p.SuffixStr = c.Edt_Suffix.Text();
  p.SubAddEnable = c.Chk_SubAddress_Enable.Checked();
  p.SubAddPadding = c.Chk_SubAddress_Padding.Checked();
  p.SubAddDelimiter = c.Edt_SubAddress_Delimiter.Text();
  p.SubAddCount = StrToIntDef(c.Edt_SubAddress_MaxCount.Text(), 0);
  p.SubAddDelimiterTab = c.Chk_SubAddress_Delimiter_Tab.Checked();
  p.SubAddOnlyTop = c.Chk_SubAddress_OnlyTop.Checked() && p.SubAddDelimiterTab;
  p.SubAddRadix = c.Cmb_SubAddress_Type.ItemIndex();
  p.Padding = c.Cmb_Padding.ItemIndex();
  State_.Current = RecordFromPanel(p);
}

void TForm1::ApplyPanel() {
  const PanelValues& p = State_.Panel;
  Updating = true;
  c.Chk_StayOnTop.SetChecked(p.StayOnTop);
  c.Chk_AckMsg.SetChecked(p.AckMsg);
  c.Chk_DataHorz.SetChecked(p.DataHorz);
  c.Edt_ReturnCount.SetText(IntToStr(p.ReturnCount));
  c.Chk_VHInverse.SetChecked(p.VertHorzInverse);
  c.Cmb_DataType.SetItemIndex(p.Radix);
  switch (p.Radix) {
    case 0:
      c.Edt_StartNo.SetText(IntToOct(p.StartNo));
      break;
    case 1:
      c.Edt_StartNo.SetText(IntToStr(p.StartNo));
      break;
    case 2:
      c.Edt_StartNo.SetText(IntToHex(p.StartNo));
      break;
    default:
      break;  // no radix: the start field keeps its text
  }
  c.Edt_DataCount.SetText(IntToStr(p.Count));
  c.Edt_Increment.SetText(IntToStr(p.Increment));
  c.Chk_Prefix.SetChecked(p.PrefixEnable);
  c.Edt_Prefix.SetText(p.PrefixStr);
  c.Chk_Suffix.SetChecked(p.SuffixEnable);
  c.Edt_Suffix.SetText(p.SuffixStr);
  c.Cmb_Padding.SetItemIndex(p.Padding);
  c.Edt_Digits.SetText(IntToStr(p.Digits));
  c.Chk_SubAddress_Enable.SetChecked(p.SubAddEnable);
  c.Chk_SubAddress_Padding.SetChecked(p.SubAddPadding);
  c.Edt_SubAddress_Delimiter.SetText(p.SubAddDelimiter);
  c.Edt_SubAddress_MaxCount.SetText(IntToStr(p.SubAddCount));
  c.Chk_SubAddress_Delimiter_Tab.SetChecked(p.SubAddDelimiterTab);
  c.Chk_SubAddress_OnlyTop.SetChecked(p.SubAddOnlyTop);
  c.Cmb_SubAddress_Type.SetItemIndex(p.SubAddRadix);
  Updating = false;
}

void TForm1::LoadCurrentToPanel() {
  CopyRecordToPanel(State_.Current, State_.Panel);
  ApplyPanel();
}
