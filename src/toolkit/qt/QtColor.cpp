/*
 * Turns the toolkit's colors into Qt colors and shifts text colors until they can be read on their
 * grounds. LegiblePalette passes the text roles of each color group through LegibleOn, which
 * measures with Contrast and mixes with Blend.
 */
#include "toolkit/qt/QtColor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

double Luminance(QColor color) {
  return ::Luminance(color.redF(), color.greenF(), color.blueF());
}

QColor Blend(QColor from, QColor to, double share) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

}  // namespace

// Compares the window's lightness with that of its text; equal values count as a light palette.
bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() <
         palette.color(QPalette::WindowText).lightness();
}

QColor ToQColor(TColor color, const QWidget& widget) {
  const bool dark = IsDarkPalette(widget.palette());
  switch (color.system) {
    case TColor::System::BtnFace:
      return dark ? QColor(240, 240, 240) : widget.palette().color(QPalette::Button);
    case TColor::System::Window:
      return dark ? QColor(Qt::white) : widget.palette().color(QPalette::Base);
    case TColor::System::None:
      break;
  }
  return QColor(color.red, color.green, color.blue);
}

double Contrast(QColor a, QColor b) {
  double la = Luminance(a);
  double lb = Luminance(b);
  // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21, and
  // two equal colors give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleOn(QColor text, std::initializer_list<QColor> grounds, double least) {
  auto legible = [&](QColor color) {
    return std::all_of(grounds.begin(), grounds.end(),
                       [&](QColor ground) { return Contrast(color, ground) >= least; });
  };
  if (legible(text) || grounds.size() == 0) return text;
  // Towards black on a light ground, towards white on a dark one; the first step that is
  // legible keeps as much of the color as it can.
  const QColor end = Luminance(*grounds.begin()) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
  for (int step = 1; step <= 20; ++step) {
    QColor blended = Blend(text, end, step / 20.0);
    if (legible(blended)) return blended;
  }
  // Reached when even pure black or white misses the ratio on some ground; the caller gets that
  // color with no sign of the shortfall.
  return end;
}

QPalette LegiblePalette(QPalette palette) {
  const QPalette desktop = palette;
  // A disabled control stands on its enabled parent's ground, and any control on the ground of
  // the active window or of an inactive one.
  auto grounds = [&](QPalette::ColorRole role) {
    return std::array{desktop.color(QPalette::Active, role),
                      desktop.color(QPalette::Inactive, role),
                      desktop.color(QPalette::Disabled, role)};
  };
  const auto window = grounds(QPalette::Window);
  const auto base = grounds(QPalette::Base);
  const auto button = grounds(QPalette::Button);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    auto legible = [&](QPalette::ColorRole text, std::initializer_list<QColor> on) {
      palette.setColor(group, text, LegibleOn(palette.color(group, text), on));
    };
    legible(QPalette::WindowText, {window[0], window[1], window[2]});
    legible(QPalette::Text, {base[0], base[1], base[2], window[0], window[1], window[2]});
    // The shades follow this group's own button color: a grey of 100 is also tested at 140 and
    // about 87. The active button color stands first in the list, so it decides whether the text
    // moves towards black or white.
    const QColor face = desktop.color(group, QPalette::Button);
    legible(QPalette::ButtonText,
            {button[0], button[1], button[2], face.lighter(140), face.darker(115)});
  }
  return palette;
}
