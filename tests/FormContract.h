#pragma once

// What every back end's form does for the window's code, as the user meets it: one suite over
// the toolkit's contract, instantiated for each back end (form_contract_qt_test.cpp,
// form_contract_win32_test.cpp) with a driver that builds the form of the design and brings the
// user's keys and pastes as that toolkit's system brings them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesignTabOrder.h"
#include "toolkit/ControlLookup.h"
#include "toolkit/Controls.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/HandlerError.h"

// A back end's side of the suite. Texts are UTF-8, as the user types them.
class FormDriver {
 public:
  enum class Key { Tab, Enter, Backspace, Space, Down, CtrlHome, CtrlEnd };

  virtual ~FormDriver() = default;
  // The design's form, shown and active, with no handler set.
  virtual ControlLookup& Lookup() = 0;
  // To the control with the keyboard focus. Text goes at the end of an edit's text, each
  // character as a key that types it.
  virtual void Type(const std::string& text) = 0;
  virtual void Press(Key key) = 0;
  // Into the focused edit at the end of its text, through the system's clipboard, as the
  // context menu's Paste does.
  virtual void Paste(const std::string& text) = 0;
  // The design's name of the control with the keyboard focus, or "" for none.
  virtual std::string FocusedName() = 0;
  // Draws the grid's whole view now, as the system asks it to.
  virtual void Repaint(TStringGrid& grid) = 0;
  // The close button of the title bar.
  virtual void CloseFromTitleBar() = 0;
  virtual bool Open() = 0;
};

namespace form_contract {

// The rows past what 16 and 32 bits of scroll positions in pixels could reach.
class HundredMillionRows final : public CellSource {
 public:
  int32_t ColCount() const override { return 3; }
  int32_t RowCount() const override { return 100'000'001; }
  std::string Cell(int32_t col, int32_t row) const override {
    return std::to_string(col) + ":" + std::to_string(row);
  }
};

}  // namespace form_contract

template <typename Driver>
class FormContract : public testing::Test {
 protected:
  FormContract() {
    SetErrorBox([this](const std::string& message) { errors.push_back(message); });
  }
  ~FormContract() override { SetErrorBox({}); }

  // With the slot panel's controls shown.
  void Expand() { form.Form().SetHeight(form.Form().MaxHeight()); }

  Driver driver;
  ControlLookup& form = driver.Lookup();
  std::vector<std::string> errors;
};

TYPED_TEST_SUITE_P(FormContract);

TYPED_TEST_P(FormContract, TabGoesThroughTheControlsInTheDesignsOrder) {
  const std::vector<std::string>& order = DesignTabOrder();
  this->Expand();
  this->form.Button(order.front()).SetFocus();
  std::vector<std::string> reached;
  for (size_t i = 0; i <= order.size(); ++i) {
    reached.push_back(this->driver.FocusedName());
    this->driver.Press(FormDriver::Key::Tab);
  }
  std::vector<std::string> expected = order;
  expected.push_back(order.front());  // after the last stop the first comes again
  EXPECT_EQ(reached, expected);
}

TYPED_TEST_P(FormContract, SettersRunTheChangeHandlerBeforeTheyReturnOnlyOnAChange) {
  TEdit& edit = this->form.Edit("Edt_Prefix");
  std::vector<std::string> seen;  // the text as each run of OnChange finds it
  edit.OnChange = [&] { seen.push_back(edit.Text()); };
  edit.SetText("x");
  edit.SetText("\xC3\xDE");  // "ﾃﾞ"
  edit.SetText("\xC3\xDE");
  // The design's limit of 10 bytes binds the user, not the program.
  edit.SetText("ABCDEFGHIJKLMN");
  EXPECT_EQ(seen, (std::vector<std::string>{"x", "\xC3\xDE", "ABCDEFGHIJKLMN"}));
  // Typing and pasting run it as well, once a character.
  edit.SetText("");
  seen.clear();
  edit.SetFocus();
  this->driver.Type("1表");
  this->driver.Paste("2");
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "1\x95\x5C",
                                            "1\x95\x5C"
                                            "2"}));

  TCheckBox& check = this->form.CheckBox("Chk_Suffix");
  std::vector<bool> clicked;
  check.OnClick = [&] { clicked.push_back(check.Checked()); };
  const bool designed = check.Checked();
  check.SetChecked(!designed);
  check.SetChecked(!designed);
  check.SetFocus();
  this->driver.Press(FormDriver::Key::Space);
  EXPECT_EQ(clicked, (std::vector<bool>{!designed, designed}));
  EXPECT_EQ(check.Checked(), designed);
  EXPECT_TRUE(this->errors.empty());
}

TYPED_TEST_P(FormContract, AnItemChosenByTheProgramRunsNoHandlerAndTheUsersChoiceDoes) {
  TComboBox& list = this->form.ComboBox("Cmb_Padding");  // three items
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  list.SetItemIndex(2);
  EXPECT_EQ(list.ItemIndex(), 2);
  list.SetItemIndex(3);
  EXPECT_EQ(list.ItemIndex(), -1);
  list.SetItemIndex(0);
  EXPECT_EQ(list.ItemIndex(), 0);
  EXPECT_EQ(changes, 0);
  // A key on the closed list is the user's choice.
  list.SetFocus();
  this->driver.Press(FormDriver::Key::Down);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(changes, 1);
  // Items the program puts in are chosen by nothing.
  TComboBox& slotList = this->form.ComboBox("Cmb_StoreNo");
  slotList.OnChange = [&] { ++changes; };
  slotList.ClearItems();
  slotList.AddItem("No.1");
  slotList.AddItem("No.2");
  slotList.SetItemIndex(1);
  EXPECT_EQ(slotList.ItemIndex(), 1);
  EXPECT_EQ(changes, 1);
}

TYPED_TEST_P(FormContract, KeysReachTheKeyDownHandlerThenTheFilterWhichMayDropThem) {
  using Key = FormDriver::Key;
  struct Case {
    const char* name;
    const char* typed;       // at the end of "12"
    std::optional<Key> key;  // pressed after it
    const char* dropped;     // characters the filter sets to 0
    bool filterFails;
    const char* log;   // "d" and a key-down's code, "p" and a character the filter saw
    const char* text;  // the edit's text at the end
  } cases[] = {
      {"typed characters", "3x4", std::nullopt, "x", false, "p3 px p4", "1234"},
      {"Enter: a key, a character, never text", "", Key::Enter, "", false, "d13 p13", "12"},
      {"Backspace", "", Key::Backspace, "", false, "d8 p8", "1"},
      {"Backspace dropped", "", Key::Backspace, "\b", false, "d8 p8", "12"},
      {"a filter that fails drops its character", "5", std::nullopt, "", true, "p5", "12"},
  };
  TEdit& edit = this->form.Edit("Edt_DataCount");
  for (const Case& c : cases) {
    std::string log;
    const std::string dropped = c.dropped;
    edit.OnKeyDown = [&](uint16_t key) { log += " d" + std::to_string(key); };
    edit.OnKeyPress = [&](char& key) {
      log += key > ' ' ? std::string(" p") + key : " p" + std::to_string(key);
      if (c.filterFails) throw HandlerFailure("filter");
      if (dropped.find(key) != std::string::npos) key = 0;
    };
    edit.SetText("12");
    edit.SetFocus();
    this->errors.clear();
    this->driver.Type(c.typed);  // with nothing to type, the cursor goes to the end
    if (c.key) this->driver.Press(*c.key);
    EXPECT_EQ(log.empty() ? log : log.substr(1), c.log) << c.name;
    EXPECT_EQ(edit.Text(), c.text) << c.name;
    EXPECT_EQ(this->errors,
              c.filterFails ? std::vector<std::string>{"filter"} : std::vector<std::string>{})
        << c.name;
  }
}

TYPED_TEST_P(FormContract, TheDesignsLimitCountsCodePage932BytesOfWhatTheUserPutsIn) {
  TEdit& edit = this->form.Edit("Edt_Prefix");  // at most 10 bytes
  edit.SetText("");
  edit.SetFocus();
  this->driver.Type("Déﾃ表");  // é has no code page 932 form
  EXPECT_EQ(edit.Text(), "D\xC3\x95\x5C");
  this->driver.Type("表表表表");  // two bytes each: three more fit
  EXPECT_EQ(edit.Text(), "D\xC3\x95\x5C\x95\x5C\x95\x5C\x95\x5C");
  // A paste too long keeps what fits.
  edit.SetText("AB");
  this->driver.Paste("0123456789");
  EXPECT_EQ(edit.Text(), "AB01234567");
  edit.SetText("");
  this->driver.Paste("表表表表表表");
  EXPECT_EQ(edit.Text(), "\x95\x5C\x95\x5C\x95\x5C\x95\x5C\x95\x5C");
}

TYPED_TEST_P(FormContract, AGridOfAHundredMillionRowsDrawsItsLastRowAndItsFirstAgain) {
  this->Expand();
  TStringGrid& grid = this->form.Grid("Stg_Data");
  std::vector<int32_t> rows;  // of the first data column, as drawn
  grid.OnDrawCell = [&](TCanvas&, int32_t col, int32_t row, const TRect&, TGridDrawState) {
    if (col == 1) rows.push_back(row);
  };
  grid.SetSource(std::make_shared<form_contract::HundredMillionRows>());
  grid.SetFocus();
  this->driver.Repaint(grid);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], 0);
  EXPECT_EQ(rows[1], 1);
  const size_t shown = rows.size();
  for (FormDriver::Key key : {FormDriver::Key::CtrlEnd, FormDriver::Key::CtrlHome}) {
    this->driver.Press(key);
    rows.clear();
    this->driver.Repaint(grid);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], 0) << "the header row stays";
    if (key == FormDriver::Key::CtrlEnd) {
      EXPECT_EQ(rows.back(), 100'000'000);
      EXPECT_GT(rows[1], 99'999'000);
    } else {
      EXPECT_EQ(rows[1], 1);
      EXPECT_EQ(rows.size(), shown);
    }
  }
  EXPECT_TRUE(this->errors.empty());
}

TYPED_TEST_P(FormContract, EveryWayOfClosingAsksTheCloseQuery) {
  TFormWindow& window = this->form.Form();
  std::vector<std::string> answers = {"no", "fail", "no", "yes"};
  size_t asked = 0;
  window.OnCloseQuery = [&] {
    const std::string answer = answers.at(asked++);
    if (answer == "fail") throw HandlerFailure("query");
    return answer == "yes";
  };
  window.Close();
  EXPECT_TRUE(this->driver.Open());
  this->driver.CloseFromTitleBar();
  EXPECT_TRUE(this->driver.Open()) << "a query that fails keeps the window open";
  EXPECT_EQ(this->errors, std::vector<std::string>{"query"});
  this->driver.CloseFromTitleBar();
  EXPECT_TRUE(this->driver.Open());
  window.Close();
  EXPECT_FALSE(this->driver.Open());
  EXPECT_EQ(asked, answers.size());
}

REGISTER_TYPED_TEST_SUITE_P(FormContract, TabGoesThroughTheControlsInTheDesignsOrder,
                            SettersRunTheChangeHandlerBeforeTheyReturnOnlyOnAChange,
                            AnItemChosenByTheProgramRunsNoHandlerAndTheUsersChoiceDoes,
                            KeysReachTheKeyDownHandlerThenTheFilterWhichMayDropThem,
                            TheDesignsLimitCountsCodePage932BytesOfWhatTheUserPutsIn,
                            AGridOfAHundredMillionRowsDrawsItsLastRowAndItsFirstAgain,
                            EveryWayOfClosingAsksTheCloseQuery);
