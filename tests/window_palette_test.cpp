#include "DarkWindowFixture.h"
#include "toolkit/qt/QtColor.h"

namespace {

// The colours one grid cell is drawn with.
class ColorCanvas : public TCanvas {
 public:
  void SetBrushColor(TColor color) override { brush = color; }
  void SetFontColor(TColor color) override { font = color; }
  void FillRect(const TRect&) override {}
  void DrawRaisedEdge(const TRect&) override {}
  void DrawTextCentered(const std::string&, const TRect&) override {}
  TColor brush, font;
};

void ExpectLegible(QWidget* widget, QPalette::ColorRole text, QPalette::ColorRole ground) {
  const QPalette::ColorGroup group = widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
  const QPalette& palette = widget->palette();
  EXPECT_GE(Contrast(palette.color(group, text), palette.color(group, ground)), 4.5)
      << widget->objectName().toStdString() << (widget->isEnabled() ? "" : " disabled");
}

}  // namespace

TEST_F(DarkWindowTest, EveryTextStandsOutFromItsGround) {
  ASSERT_TRUE(IsDarkPalette(window.Form().palette()));
  // Each edit enabled and disabled, painted and not.
  for (int round = 0; round < 2; ++round) {
    for (QLineEdit* edit : window.Form().findChildren<QLineEdit*>()) {
      if (edit->objectName().isEmpty()) continue;  // a drop-down list's own
      ExpectLegible(edit, QPalette::Text, QPalette::Base);
    }
    Click("Chk_Prefix");
    Click("Chk_Suffix");
    Click("Chk_SubAddress_Enable");
    Choose("Cmb_Padding", round == 0 ? 2 : 0);
  }
  // The design's white stays white, with black text.
  const QPalette prefix = EditWidget("Edt_Prefix")->palette();
  EXPECT_EQ(prefix.color(QPalette::Active, QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(prefix.color(QPalette::Active, QPalette::Text), QColor(Qt::black));
  for (QLabel* label : window.Form().findChildren<QLabel*>()) {
    if (label->objectName() == "Label21") continue;  // its colour is the design's own
    ExpectLegible(label, QPalette::WindowText, QPalette::Window);
  }
  for (QCheckBox* check : window.Form().findChildren<QCheckBox*>()) {
    ExpectLegible(check, QPalette::WindowText, QPalette::Window);
  }
  // The grid draws black text on the header, the white rows and the tinted ones.
  for (int row : {0, 1, 2}) {
    ColorCanvas canvas;
    TGridDrawState state;
    state.Fixed = row == 0;
    Grid().OnDrawCell(canvas, 1, row, TRect{0, 0, 48, 16}, state);
    EXPECT_GE(Contrast(ToQColor(canvas.font, Grid()), ToQColor(canvas.brush, Grid())), 4.5)
        << "row " << row;
  }
}
