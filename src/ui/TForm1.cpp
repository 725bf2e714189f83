#include "TForm1.h"

TForm1::TForm1(const TForm1Controls& controls, Services& services)
    : controls_(controls), services_(services) {
  state_.SetDefaults();
  BindEvents();
}

TForm1::~TForm1() {
  // The form may outlive this window's code, and close later.
  controls_.Form.OnCloseQuery = nullptr;
  controls_.Form.OnEndSession = nullptr;
}

// The design's event bindings.
void TForm1::BindEvents() {
  controls_.Form.OnCloseQuery = [this] { return FormCloseQuery(); };
  controls_.Form.OnEndSession = [this] { FormEndSession(); };
  controls_.Cmb_DataType.OnChange = [this] { Cmb_DataTypeChange(); };
  controls_.Cmb_Padding.OnChange = [this] { Cmb_PaddingChange(); };
  controls_.Cmb_SubAddress_Type.OnChange = [this] { Cmb_SubAddress_TypeChange(); };
  controls_.Chk_Prefix.OnClick = controls_.Chk_Suffix.OnClick = [this] { Chk_PrefixSuffixClick(); };
  controls_.Chk_SubAddress_Enable.OnClick = [this] { Chk_SubAddress_EnableClick(); };
  controls_.Chk_SubAddress_Padding.OnClick = [this] { Chk_SubAddress_PaddingClick(); };
  controls_.Chk_SubAddress_Delimiter_Tab.OnClick = [this] { Chk_SubAddress_Delimiter_TabClick(); };
  controls_.Chk_SubAddress_OnlyTop.OnClick = [this] { Chk_SubAddress_OnlyTopClick(); };
  controls_.Chk_DataHorz.OnClick = [this] { Chk_DataHorzClick(); };
  controls_.Chk_VHInverse.OnClick = [this] { Chk_VHInverseClick(); };
  controls_.Chk_StayOnTop.OnClick = [this] { Chk_StayOnTopClick(); };
  controls_.Chk_AckMsg.OnClick = [this] { Chk_AckMsgClick(); };

  for (TEdit* edit : {&controls_.Edt_Prefix, &controls_.Edt_Suffix, &controls_.Edt_Digits,
                      &controls_.Edt_Increment}) {
    edit->OnChange = [this] { Edt_TextChange(); };
  }
  controls_.Edt_StartNo.OnChange = [this] { Edt_StartNoChange(); };
  for (TEdit* edit :
       {&controls_.Edt_Prefix, &controls_.Edt_Suffix, &controls_.Edt_Digits, &controls_.Edt_StartNo,
        &controls_.Edt_DataCount, &controls_.Edt_Increment, &controls_.Edt_SubAddress_Delimiter,
        &controls_.Edt_SubAddress_MaxCount, &controls_.Edt_ReturnCount}) {
    edit->OnKeyDown = [this](uint16_t key) { Edt_KeyDown(key); };
  }
  controls_.Edt_SubAddress_Delimiter.OnExit = [this] { Edt_Exit(); };
  controls_.Edt_StartNo.OnKeyPress = [this](char& key) { Edt_StartNoKeyPress(key); };
  for (TEdit* edit :
       {&controls_.Edt_Digits, &controls_.Edt_DataCount, &controls_.Edt_SubAddress_MaxCount}) {
    edit->OnKeyPress = [this](char& key) { Edt_CountDigitsKeyPress(key); };
  }
  controls_.Edt_Increment.OnKeyPress = [this](char& key) { Edt_IncrementKeyPress(key); };
  controls_.Edt_ReturnCount.OnKeyPress = [this](char& key) { Edt_ReturnCountKeyPress(key); };

  controls_.Btn_Preview.OnClick = [this] { Btn_PreviewClick(); };
  controls_.Btn_Copy.OnClick = [this] { Btn_CopyClick(); };
  controls_.Btn_Expand.OnClick = [this] { Btn_ExpandClick(); };
  controls_.Btn_Exit.OnClick = [this] { Btn_ExitClick(); };
  controls_.Cmb_StoreNo.OnChange = [this] { Cmb_StoreNoChange(); };
  controls_.Btn_Store.OnClick = [this] { Btn_StoreClick(); };
  controls_.Btn_Retrieve.OnClick = [this] { Btn_RetrieveClick(); };
  controls_.Btn_Save.OnClick = [this] { Btn_SaveClick(); };
  controls_.Btn_Load.OnClick = [this] { Btn_LoadClick(); };
  controls_.Stg_Data.OnDrawCell = [this](TCanvas& canvas, int32_t col, int32_t row,
                                         const TRect& rect, TGridDrawState state) {
    Stg_DataDrawCell(canvas, col, row, rect, state);
  };
}

void TForm1::FormCreate() {
  const std::string exeName = services_.ExeName();
  ExeDir = exeName.substr(0, exeName.find_last_of("/\\") + 1);
  controls_.Form.SetCaption(controls_.Form.Caption() + "Ver." TALLYMINT_VERSION);
  InitControls();
  if (LoadStartupSettings() != 1) {
    services_.ShowMessage("ﾌﾟﾛｸﾞﾗﾑを終了します。");
    terminated_ = true;
    services_.Terminate();
  }
  ReadPanel();
  UpdatePrefixSuffixControls();
  UpdatePaddingControls();
  UpdateSubAddressControls();
  UpdatePreview(false);
  ShowSlotSummary(state_.Panel.StoreNo);
  ApplyStayOnTop();
}

void TForm1::FormShow() {
  controls_.Btn_Copy.SetFocus();
}

bool TForm1::FormCloseQuery() {
  if (inRun_) {
    // The run's state lives in this window: close once the run has returned.
    closePending_ = true;
    return false;
  }
  // A program that ends because its settings failed leaves no file behind.
  if (terminated_) return true;
  switch (AskToReplaceKeptSettingFile()) {
    case QuestionAnswer::Yes:
      break;
    case QuestionAnswer::No:
      return true;
    default:
      return false;
  }
  // Its result is not asked: the window closes even when the file cannot be written, and the
  // user has seen why. A panel that cannot be read ends the close before the file is touched.
  WriteSettingFile(settingFilePath_);
  return true;
}

void TForm1::FormEndSession() {
  // Nobody can be asked now, so a file the start could not read stays as the user has it.
  if (!terminated_ && !SettingFileLeftAsItWas()) WriteSettingFile(settingFilePath_);
}

void TForm1::Btn_ExitClick() {
  controls_.Form.Close();
}

void TForm1::Btn_ExpandClick() {
  Expanded = !Expanded;
  controls_.Btn_Expand.SetCaption(Expanded ? "▲" : "▼");
  controls_.Form.SetHeight(Expanded ? controls_.Form.MaxHeight() : controls_.Form.MinHeight());
}

void TForm1::ApplyStayOnTop() {
  controls_.Form.SetStayOnTop(state_.Panel.StayOnTop);
}

void TForm1::Chk_StayOnTopClick() {
  if (Updating) return;
  ReadPanel();
  ApplyStayOnTop();
  // The check stays and is remembered for the desktops that can; this one is told it cannot.
  if (state_.Panel.StayOnTop && !controls_.Form.CanStayOnTop()) {
    services_.ShowMessage("このﾃﾞｽｸﾄｯﾌﾟ(Wayland)では最前面表示できません。");
  }
}

void TForm1::Chk_AckMsgClick() {
  if (Updating) return;
  ReadPanel();
}
