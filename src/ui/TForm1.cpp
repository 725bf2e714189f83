#include "TForm1.h"

TForm1::TForm1(const TForm1Controls& controls, Services& services)
    : c(controls), services(services) {
  State_.SetDefaults();
  BindEvents();
}

// The design's event bindings.
void TForm1::BindEvents() {
  c.Cmb_DataType.OnChange = [this] { Cmb_DataTypeChange(); };
  c.Cmb_Padding.OnChange = [this] { Cmb_PaddingChange(); };
  c.Cmb_SubAddress_Type.OnChange = [this] { Cmb_SubAddress_TypeChange(); };
  c.Chk_Prefix.OnClick = c.Chk_Suffix.OnClick = [this] { Chk_PrefixSuffixClick(); };
  c.Chk_SubAddress_Enable.OnClick = [this] { Chk_SubAddress_EnableClick(); };
  c.Chk_SubAddress_Padding.OnClick = [this] { Chk_SubAddress_PaddingClick(); };
  c.Chk_SubAddress_Delimiter_Tab.OnClick = [this] { Chk_SubAddress_Delimiter_TabClick(); };
  c.Chk_SubAddress_OnlyTop.OnClick = [this] { Chk_SubAddress_OnlyTopClick(); };
  c.Chk_DataHorz.OnClick = [this] { Chk_DataHorzClick(); };
  c.Chk_VHInverse.OnClick = [this] { Chk_VHInverseClick(); };
  c.Chk_StayOnTop.OnClick = [this] { Chk_StayOnTopClick(); };
  c.Chk_AckMsg.OnClick = [this] { Chk_AckMsgClick(); };

  for (TEdit* edit : {&c.Edt_Prefix, &c.Edt_Suffix, &c.Edt_Digits, &c.Edt_Increment}) {
    edit->OnChange = [this] { Edt_TextChange(); };
  }
  c.Edt_StartNo.OnChange = [this] { Edt_StartNoChange(); };
  for (TEdit* edit : {&c.Edt_Prefix, &c.Edt_Suffix, &c.Edt_Digits, &c.Edt_StartNo, &c.Edt_DataCount,
                      &c.Edt_Increment, &c.Edt_SubAddress_Delimiter, &c.Edt_SubAddress_MaxCount,
                      &c.Edt_ReturnCount}) {
    edit->OnKeyDown = [this](uint16_t key) { Edt_KeyDown(key); };
  }
  c.Edt_SubAddress_Delimiter.OnExit = [this] { Edt_Exit(); };
  c.Edt_StartNo.OnKeyPress = [this](char& key) { Edt_StartNoKeyPress(key); };
  for (TEdit* edit : {&c.Edt_Digits, &c.Edt_DataCount, &c.Edt_SubAddress_MaxCount}) {
    edit->OnKeyPress = [this](char& key) { Edt_CountDigitsKeyPress(key); };
  }
  c.Edt_Increment.OnKeyPress = [this](char& key) { Edt_IncrementKeyPress(key); };
  c.Edt_ReturnCount.OnKeyPress = [this](char& key) { Edt_ReturnCountKeyPress(key); };

  c.Btn_Preview.OnClick = [this] { Btn_PreviewClick(); };
  c.Btn_Copy.OnClick = [this] { Btn_CopyClick(); };
  c.Btn_Expand.OnClick = [this] { Btn_ExpandClick(); };
  c.Btn_Exit.OnClick = [this] { Btn_ExitClick(); };
  c.Cmb_StoreNo.OnChange = [this] { Cmb_StoreNoChange(); };
  c.Btn_Store.OnClick = [this] { Btn_StoreClick(); };
  c.Btn_Retrieve.OnClick = [this] { Btn_RetrieveClick(); };
  c.Btn_Save.OnClick = [this] { Btn_SaveClick(); };
  c.Btn_Load.OnClick = [this] { Btn_LoadClick(); };
  c.Stg_Data.OnDrawCell = [this](TCanvas& canvas, int32_t col, int32_t row, const TRect& rect,
                                 TGridDrawState state) {
    Stg_DataDrawCell(canvas, col, row, rect, state);
  };
}

void TForm1::FormCreate() {
  const std::string exeName = services.ExeName();
  ExeDir = exeName.substr(0, exeName.find_last_of("/\\") + 1);
  c.Form.SetCaption(c.Form.Caption() + "Ver." TALLYMINT_VERSION);
  InitControls();
  if (LoadStartupSettings() != 1) {
    services.ShowMessage("ﾌﾟﾛｸﾞﾗﾑを終了します。");
    Terminated = true;
    services.Terminate();
  }
  ReadPanel();
  UpdatePrefixSuffixControls();
  UpdatePaddingControls();
  UpdateSubAddressControls();
  UpdatePreview(false);
  ShowSlotSummary(State_.Panel.StoreNo);
  ApplyStayOnTop();
}

bool TForm1::FormCloseQuery() {
  if (InRun) {
    // The run's state lives in this window: close once the run has returned.
    ClosePending = true;
    return false;
  }
  // A program that ends because its settings failed leaves no file behind.
  if (Terminated) return true;
  // Its result is not asked: the window closes even when the file cannot be written, and the
  // user has seen why. A panel that cannot be read ends the close before the file is touched.
  WriteSettingFile(SettingFilePath);
  return true;
}

void TForm1::Btn_ExitClick() {
  c.Form.Close();
}

void TForm1::Btn_ExpandClick() {
  Expanded = !Expanded;
  c.Btn_Expand.SetCaption(Expanded ? "▲" : "▼");
  c.Form.SetHeight(Expanded ? c.Form.MaxHeight() : c.Form.MinHeight());
}

void TForm1::ApplyStayOnTop() {
  c.Form.SetStayOnTop(State_.Panel.StayOnTop);
}

void TForm1::Chk_StayOnTopClick() {
  if (Updating) return;
  ReadPanel();
  ApplyStayOnTop();
}

void TForm1::Chk_AckMsgClick() {
  if (Updating) return;
  ReadPanel();
}
