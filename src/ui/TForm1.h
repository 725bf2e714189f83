#pragma once

#include <cstdint>
#include <string>

#include "TForm1Controls.h"
#include "generator/GeneratorHost.h"
#include "model/SettingState.h"
#include "storage/TextFile.h"
#include "toolkit/Services.h"

// The program's window: its state, its start-up and close, the panel's binding and rules, the
// preview and the copy. The controls and services it works with are the neutral ones, so the
// same code runs over any toolkit and under test.
//
// The window is also the generator's host: the generator reaches the counters, the grid, the
// edits, the focus and the message boxes through it.
class TForm1 : private GeneratorHost {
 public:
  TForm1(const TForm1Controls& controls, Services& services);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Life cycle (TForm1.cpp).
  void FormCreate();
  // Once the window is shown: the keyboard on the copy button, the first of the design's order.
  void FormShow();
  // False keeps the window open.
  bool FormCloseQuery();
  // The session ends with the window open: the panel is written as the close writes it, also
  // in the middle of a run, which the system will not wait for.
  void FormEndSession();
  void Btn_ExitClick();
  void Btn_ExpandClick();
  void Chk_StayOnTopClick();
  void Chk_AckMsgClick();

  // The start-up settings file (TForm1Settings.cpp).
  int LoadStartupSettings();
  int ReadSettingFile(const std::string& path);
  int WriteSettingFile(const std::string& path);
  // Whether the close may replace a file the start could not read (TForm1Settings.cpp).
  QuestionAnswer AskToReplaceKeptSettingFile();
  // The file the start could not read is still there, never replaced since.
  bool SettingFileLeftAsItWas() const;

  // Slots and preset files (TForm1Slots.cpp).
  void Btn_StoreClick();
  void Btn_RetrieveClick();
  void Cmb_StoreNoChange();
  void ShowSlotSummary(int index);
  void Btn_SaveClick();
  void Btn_LoadClick();
  // What the load button does once the file is chosen: also the start with a preset file named.
  void LoadPresetFile(const std::string& path);

  // Panel binding (TForm1Panel.cpp).
  void InitControls();
  void ReadPanel() override;
  void ApplyPanel();
  void LoadCurrentToPanel();

  // Panel rules (TForm1Rules.cpp).
  void UpdatePrefixSuffixControls();
  void UpdatePaddingControls();
  void UpdateSubAddressControls();
  void Cmb_DataTypeChange();
  void Cmb_PaddingChange();
  void Cmb_SubAddress_TypeChange();
  void Chk_PrefixSuffixClick();
  void Chk_SubAddress_EnableClick();
  void Chk_SubAddress_PaddingClick();
  void Chk_SubAddress_Delimiter_TabClick();
  void Chk_SubAddress_OnlyTopClick();
  void Chk_DataHorzClick();
  void Chk_VHInverseClick();
  void Edt_TextChange();
  void Edt_StartNoChange();
  void Edt_KeyDown(uint16_t key);
  void Edt_Exit();
  void Edt_StartNoKeyPress(char& key);
  void Edt_CountDigitsKeyPress(char& key);
  void Edt_IncrementKeyPress(char& key);
  void Edt_ReturnCountKeyPress(char& key);

  // Preview and copy (TForm1Preview.cpp).
  void UpdatePreview(bool Interactive);
  int CopyToClipboard();
  void Btn_CopyClick();
  void Btn_PreviewClick();
  void Stg_DataDrawCell(TCanvas& canvas, int32_t ACol, int32_t ARow, const TRect& Rect,
                        TGridDrawState State);

  // State, for the tests and the start-up code.
  const SettingState& State() const { return state_; }
  bool IsExpanded() const { return Expanded; }
  // The start-up settings could be neither read nor written: the program ends.
  bool IsTerminated() const { return terminated_; }
  const std::string& SettingPath() const { return settingFilePath_; }
  // The tests' one way in: the working record, as a retrieve sets it before LoadCurrentToPanel.
  void SetCurrentForTest(const SEQ_SETTING& setting) { state_.Current = setting; }

 private:
  void BindEvents();
  void ApplyStayOnTop();
  // A read's message with the system's reason, where it gave one.
  static std::string ReadFailureText(const std::string& message,
                                     const storage::ReadFailure& failure);

  // GeneratorHost (TForm1Preview.cpp).
  void SetGrid(const SequenceGrid& grid) override;
  void SetDataCountCaption(const std::string& caption) override;
  void SetColRowCaption(const std::string& caption) override;
  const PanelValues& Panel() const override { return state_.Panel; }
  std::string EditText(PanelEdit edit) const override;
  void SetEditText(PanelEdit edit, const std::string& text) override;
  bool EditEnabled(PanelEdit edit) const override;
  void SetFocus(PanelEdit edit) override;
  void ShowMessage(const std::string& text) override;
  WidthAnswer AskWidthCorrection(const std::string& text, const std::string& caption) override;
  void ProcessMessages() override;
  TEdit& EditOf(PanelEdit edit) const;

  TForm1Controls controls_;
  Services& services_;

  // The three members the design names keep its names; the others are the project's own.
  std::string ExeDir;
  bool Expanded = false;
  bool Updating = false;

  SettingState state_;           // the panel values, Current and the ten Slots
  std::string settingFilePath_;  // "setting.dat", beside the executable where it can be
  // The start could not read it or set it aside: the close asks before replacing it.
  bool settingFileKept_ = false;
  std::string settingReadMessage_;  // the last read's message and what failed
  storage::ReadFailure settingReadFailure_;
  bool terminated_ = false;

  // A copy of a long list lets the window handle its messages. Meanwhile no second run starts:
  // a copy is ignored, a preview and a close wait until the run has returned.
  bool inRun_ = false;  // set while the run's messages are handled
  bool previewPending_ = false;
  bool closePending_ = false;
};
