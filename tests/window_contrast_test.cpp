// How legible the window is as it reaches the screen: every text, and every check box's frame and
// mark, measured on a screenshot of the window under X, enabled and disabled, checked and not.
// CTest runs it in the light desktop and in the dark ones (a dark GTK theme through Qt's GTK
// platform theme, the Adwaita-Dark style); the dark Fusion palette is set here.

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <cstdio>
#include <string>
#include <vector>

#include "DarkWindowFixture.h"
#include "toolkit/qt/QtColor.h"

namespace {

constexpr double kText = 4.5;
constexpr double kFrame = 3.0;

// A text or a line and what it is drawn on.
struct Pair {
  QColor front, ground;
  double Ratio() const { return Contrast(front, ground); }
};

// The colors an area of the screenshot shows, each with the number of its pixels.
class Area {
 public:
  Area(const QImage& shot, QRect rect, QRect hole = {}) {
    rect &= shot.rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) {
        if (!hole.contains(x, y)) ++counts_[shot.pixel(x, y) & RGB_MASK];
      }
    }
  }

  // The color most of the area shows.
  QColor Ground() const {
    QRgb most = 0;
    int seen = -1;
    for (auto it = counts_.begin(); it != counts_.end(); ++it) {
      if (it.value() > seen) {
        most = it.key();
        seen = it.value();
      }
    }
    return QColor(most);
  }

  // The color that stands out most from the ground.
  Pair StandingOutFrom(QColor ground) const {
    Pair pair{ground, ground};
    for (auto it = counts_.begin(); it != counts_.end(); ++it) {
      if (Contrast(QColor(it.key()), ground) > pair.Ratio()) pair.front = QColor(it.key());
    }
    return pair;
  }

 private:
  QHash<QRgb, int> counts_;
};

struct Reading {
  std::string control;
  std::string part;
  Pair colors;
  double least;  // 0 for colors the design gives, which are reported only
};

class Screenshot {
 public:
  Screenshot(QWidget& form, const QString& name)
      : form_(form), shot_(form.screen()->grabWindow(form.winId()).toImage()) {
    if (const QByteArray folder = qgetenv("TALLYMINT_SHOT_DIR"); !folder.isEmpty())
      shot_.save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
  }

  void Measure(std::vector<Reading>& readings, std::vector<std::string>& cut) {
    for (QWidget* widget : form_.findChildren<QWidget*>()) {
      if (widget->objectName().isEmpty() || !widget->isVisible()) continue;
      const std::string name =
          widget->objectName().toStdString() + (widget->isEnabled() ? "" : " (disabled)");
      const QRect place(widget->mapTo(&form_, QPoint(0, 0)), widget->size());
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty()) continue;
        // Its color is the design's own.
        const double least = label->objectName() == "Label21" ? 0 : kText;
        readings.push_back({name, "text", TextContrast(place), least});
        if (Advance(*label, label->text()) > label->contentsRect().width()) cut.push_back(name);
      } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        MeasureCheck(*check, name, place, readings, cut);
      } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (!edit->text().isEmpty())
          readings.push_back({name, "text", TextContrast(place.adjusted(3, 3, -3, -3)), kText});
      } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.currentText = combo->currentText();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        readings.push_back({name, "text", TextContrast(field.translated(place.topLeft())), kText});
      } else if (qobject_cast<QPushButton*>(widget) != nullptr) {
        readings.push_back({name, "text", TextContrast(place.adjusted(4, 4, -4, -4)), kText});
      }
    }
  }

 private:
  static int Advance(const QWidget& widget, const QString& text) {
    return widget.fontMetrics().horizontalAdvance(text);
  }

  Pair TextContrast(QRect rect) const {
    const Area area(shot_, rect);
    return area.StandingOutFrom(area.Ground());
  }

  void MeasureCheck(QCheckBox& check, const std::string& name, QRect place,
                    std::vector<Reading>& readings, std::vector<std::string>& cut) const {
    QStyleOptionButton option;
    option.initFrom(&check);
    option.text = check.text();
    option.state |= check.isChecked() ? QStyle::State_On : QStyle::State_Off;
    const QStyle& style = *check.style();
    const QRect box = style.subElementRect(QStyle::SE_CheckBoxIndicator, &option, &check)
                          .translated(place.topLeft());
    const QRect caption = style.subElementRect(QStyle::SE_CheckBoxContents, &option, &check)
                              .translated(place.topLeft());
    readings.push_back({name, "text", TextContrast(caption), kText});
    if (Advance(check, check.text()) > caption.width()) cut.push_back(name);
    // The box's edge against the window around it; the mark against the box's inside.
    const QColor ground = Area(shot_, place, box).Ground();
    const QRect inside = box.adjusted(3, 3, -3, -3);
    readings.push_back({name + (check.isChecked() ? " checked" : " unchecked"), "frame",
                        Area(shot_, box, box.adjusted(2, 2, -2, -2)).StandingOutFrom(ground),
                        kFrame});
    if (check.isChecked()) {
      const Area mark(shot_, inside);
      readings.push_back({name, "mark", mark.StandingOutFrom(mark.Ground()), kText});
    }
  }

  QWidget& form_;
  QImage shot_;
};

// The desktop the test runs in, for the table it prints.
std::string DesktopName(const char* palette) {
  const QStyle* style = QApplication::style();
  if (const auto* proxy = dynamic_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
  std::string name = style->name().toStdString();
  if (const QByteArray theme = qgetenv("QT_QPA_PLATFORMTHEME"); !theme.isEmpty())
    name += " over the " + theme.toStdString() + " theme " + qgetenv("GTK_THEME").toStdString();
  return name + ", " + palette + (IsDarkPalette(QApplication::palette()) ? " (dark)" : " (light)");
}

}  // namespace

// Text drawn without anti-aliasing, before the window is built: a thin stroke then shows the
// text's own color, where its anti-aliased pixels would only blend it with the ground.
class PlainText {
 public:
  PlainText() : font_(QApplication::font()) {
    QFont plain = font_;
    plain.setStyleStrategy(QFont::NoAntialias);
    QApplication::setFont(plain);
  }
  ~PlainText() { QApplication::setFont(font_); }

 private:
  QFont font_;
};

// Every control in each of its states: the rules enable and disable them as the check boxes and
// the padding change; the slot panel once the window is expanded.
template <typename Desktop>
class OnScreen : private PlainText, public Desktop {
 protected:
  void ExpectLegibleOnScreen(const char* palette) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    std::vector<Reading> readings;
    std::vector<std::string> cut;
    for (int round = 0; round < 2; ++round) {
      if (round > 0) {
        for (const char* check :
             {"Chk_Prefix", "Chk_Suffix", "Chk_SubAddress_Enable", "Chk_DataHorz", "Chk_AckMsg",
              "Chk_SubAddress_Padding", "Chk_VHInverse", "Chk_SubAddress_Delimiter_Tab",
              "Chk_SubAddress_OnlyTop"})
          this->Click(check);
        this->Choose("Cmb_Padding", 2);
        // The slot panel under the bar comes into view.
        this->Click("Btn_Expand");
      }
      QTest::qWait(200);
      const QString shot = QString("contrast-%1-%2")
                               .arg(QString::fromStdString(DesktopName(palette))
                                        .replace(QRegularExpression("[^a-zA-Z0-9]+"), "-"))
                               .arg(round);
      Screenshot(this->window.Form(), shot).Measure(readings, cut);
    }
    std::printf("Contrast on %s:\n", DesktopName(palette).c_str());
    for (const Reading& reading : readings) {
      const Pair& colors = reading.colors;
      std::printf("  %-44s %-5s %5.2f  %s on %s\n", reading.control.c_str(), reading.part.c_str(),
                  colors.Ratio(), qPrintable(colors.front.name()),
                  qPrintable(colors.ground.name()));
      EXPECT_GE(colors.Ratio(), reading.least) << reading.control << " " << reading.part;
    }
    for (const std::string& name : cut) ADD_FAILURE() << name << ": the caption is cut off";
  }
};

using DesktopScreen = OnScreen<WindowTest>;
using DarkFusionScreen = OnScreen<DarkWindowTest>;

// In the desktop CTest gives: the light one, or a dark theme or style.
TEST_F(DesktopScreen, OnXEveryTextAndCheckBoxIsLegible) {
  ExpectLegibleOnScreen("the desktop's palette");
}

TEST_F(DarkFusionScreen, OnXEveryTextAndCheckBoxIsLegible) {
  ExpectLegibleOnScreen("a dark palette");
}
