// The rules the toolkit's contract keeps for every back end, over a back end that only shows
// values and reports them back the way a real control does.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ConversionError.h"
#include "toolkit/Controls.h"
#include "toolkit/EventDispatch.h"

namespace {

// Like a widget that signals every change of its text, whoever made it.
class SignallingEdit : public TEdit {
 public:
  bool Enabled() const override { return true; }
  void SetEnabled(bool) override {}
  void SetFocus() override {}
  std::string Text() const override { return text_; }
  TColor Color() const override { return clWhite; }
  void SetColor(TColor) override {}

  void Type(const std::string& text) {
    text_ = text;
    UserChangedText();
  }
  // What the back end lets through of a key: the character, or nothing when it is dropped.
  std::optional<char> Press(uint16_t virtualKey, std::optional<char> typed) {
    return FilterKey(virtualKey, typed) ? typed : std::nullopt;
  }

 protected:
  void ShowText(const std::string& text) override {
    const bool changed = text != text_;
    text_ = text;
    if (changed) UserChangedText();
  }

 private:
  std::string text_;
};

class SignallingCheckBox : public TCheckBox {
 public:
  bool Enabled() const override { return true; }
  void SetEnabled(bool) override {}
  void SetFocus() override {}
  bool Checked() const override { return checked_; }
  void Click() {
    checked_ = !checked_;
    UserClicked();
  }

 protected:
  void ShowChecked(bool checked) override {
    checked_ = checked;
    UserClicked();
  }

 private:
  bool checked_ = false;
};

class RecordingCanvas : public TCanvas {
 public:
  void SetBrushColor(TColor) override {}
  void SetFontColor(TColor) override {}
  void FillRect(const TRect&) override {}
  void DrawRaisedEdge(const TRect&) override {}
  void DrawTextCentered(const std::string& text, const TRect&) override { texts.push_back(text); }

  std::vector<std::string> texts;
};

class TwoByTwo : public CellSource {
 public:
  int32_t ColCount() const override { return 2; }
  int32_t RowCount() const override { return 2; }
  std::string Cell(int32_t col, int32_t row) const override {
    return std::to_string(col) + "," + std::to_string(row);
  }
};

// A grid whose paint is run by hand and whose failures wait until the test shows them.
class PaintedGrid : public TStringGrid {
 public:
  PaintedGrid() { geometry_.SetViewSize(200, 100); }
  bool Enabled() const override { return true; }
  void SetEnabled(bool) override {}
  void SetFocus() override {}

  bool Paint(TCanvas& canvas) { return PaintCells(canvas, geometry_, TRect{0, 0, 200, 100}); }
  void ShowPending() {
    for (std::exception_ptr& failure : pending) ShowFailure(failure);
    pending.clear();
  }

  std::vector<std::exception_ptr> pending;

 protected:
  void ShowSource() override { geometry_.SetCounts(Source().ColCount(), Source().RowCount()); }
  void ShowPaintFailureLater(std::exception_ptr failure) override { pending.push_back(failure); }

 private:
  GridGeometry geometry_{DefaultColWidth, DefaultRowHeight, MinColWidth};
};

class ToolkitContract : public ::testing::Test {
 protected:
  void SetUp() override {
    SetErrorBox([this](const std::string& message) { errors.push_back(message); });
  }
  void TearDown() override { SetErrorBox(nullptr); }

  std::vector<std::string> errors;
};

TEST_F(ToolkitContract, SetTextRunsOnChangeOnceAndOnlyForADifferentText) {
  SignallingEdit edit;
  std::vector<std::string> seen;
  edit.OnChange = [&] { seen.push_back(edit.Text()); };
  edit.SetText("12");
  edit.SetText("12");
  edit.Type("123");
  edit.SetText("");
  EXPECT_EQ(seen, (std::vector<std::string>{"12", "123", ""}));
}

TEST_F(ToolkitContract, SetCheckedRunsOnClickOnceAndOnlyForADifferentState) {
  SignallingCheckBox box;
  int clicks = 0;
  box.OnClick = [&] { ++clicks; };
  box.SetChecked(false);
  box.SetChecked(true);
  box.SetChecked(true);
  box.Click();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(box.Checked());
}

// A handler that a setter runs belongs to the handler that called the setter: its error ends
// that one too, and the box shows it once.
TEST_F(ToolkitContract, AnErrorOfAHandlerRunBySetTextEndsTheCallingHandler) {
  SignallingEdit edit;
  edit.OnChange = [] { throw ConversionError("x"); };
  bool carriedOn = false;
  EXPECT_FALSE(Dispatch([&] {
    edit.SetText("x");
    carriedOn = true;
  }));
  EXPECT_FALSE(carriedOn);
  EXPECT_EQ(errors, (std::vector<std::string>{"'x' は整数ではありません"}));
}

TEST_F(ToolkitContract, KeyFiltersRunKeyDownThenKeyPressAndDropWhatTheyZeroOrFailOn) {
  struct Case {
    const char* what;
    uint16_t virtualKey;
    std::optional<char> typed;
    char filterMakes;  // what OnKeyPress sets the key to; '!' throws
    std::optional<char> passed;
    std::vector<std::string> calls;
    size_t errorBoxes;
  };
  const Case cases[] = {
      {"a digit kept", 0, '5', '5', '5', {"press 5"}, 0},
      {"a letter zeroed", 0, 'a', 0, std::nullopt, {"press a"}, 0},
      {"a filter that fails", 0, '5', '!', std::nullopt, {"press 5"}, 1},
      {"Enter as a key and a character", 13, '\r', '\r', '\r', {"down 13", "press \r"}, 0},
      {"a key that types nothing", 46, std::nullopt, 0, std::nullopt, {"down 46"}, 0},
      {"a key the window does not name", 0, std::nullopt, 0, std::nullopt, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    SignallingEdit edit;
    std::vector<std::string> calls;
    edit.OnKeyDown = [&](uint16_t key) { calls.push_back("down " + std::to_string(key)); };
    edit.OnKeyPress = [&](char& key) {
      calls.push_back(std::string("press ") + key);
      if (c.filterMakes == '!') throw std::runtime_error("filter");
      key = c.filterMakes;
    };
    EXPECT_EQ(edit.Press(c.virtualKey, c.typed), c.passed);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(errors.size(), c.errorBoxes);
  }
}

TEST_F(ToolkitContract, AnEditWithoutFiltersTakesEveryCharacter) {
  SignallingEdit edit;
  EXPECT_EQ(edit.Press(13, '\r'), '\r');
  EXPECT_EQ(edit.Press(0, 'a'), 'a');
}

TEST_F(ToolkitContract, AGridWithoutADrawHandlerDrawsItsSourcesCells) {
  PaintedGrid grid;
  RecordingCanvas canvas;
  grid.SetSource(std::make_shared<TwoByTwo>());
  EXPECT_TRUE(grid.Paint(canvas));
  EXPECT_EQ(canvas.texts, (std::vector<std::string>{"0,0", "1,0", "0,1", "1,1"}));
  grid.SetSource(nullptr);
  canvas.texts.clear();
  EXPECT_TRUE(grid.Paint(canvas));
  EXPECT_EQ(canvas.texts, (std::vector<std::string>{""}));
}

// A cell that fails to draw brings one box after the paint, not one in it nor one a repaint,
// and the next source is drawn again.
TEST_F(ToolkitContract, AFailureWhilePaintingIsShownOnceAfterThePaint) {
  PaintedGrid grid;
  RecordingCanvas canvas;
  grid.SetSource(std::make_shared<TwoByTwo>());
  grid.OnDrawCell = [](TCanvas&, int32_t col, int32_t row, const TRect&, TGridDrawState) {
    if (col == 1 && row == 1) throw std::bad_alloc();
  };
  EXPECT_FALSE(grid.Paint(canvas));
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(grid.Paint(canvas));
  grid.ShowPending();
  ASSERT_EQ(errors.size(), 1u);

  grid.OnDrawCell = nullptr;
  grid.SetSource(std::make_shared<TwoByTwo>());
  EXPECT_TRUE(grid.Paint(canvas));
  grid.ShowPending();
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
