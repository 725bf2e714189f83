#include "toolkit/qt/QtColor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kLegibleContrast = 4.5;

double Luminance(QColor color) {
  auto channel = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
         0.0722 * channel(color.blueF());
}

QColor Blend(QColor from, QColor to, double share) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

}  // namespace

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
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleOn(QColor text, QColor ground) {
  if (Contrast(text, ground) >= kLegibleContrast) return text;
  // Towards black on a light ground, towards white on a dark one; the first step that is
  // legible keeps as much of the color as it can.
  const QColor end = Luminance(ground) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
  for (int step = 1; step <= 20; ++step) {
    QColor blended = Blend(text, end, step / 20.0);
    if (Contrast(blended, ground) >= kLegibleContrast) return blended;
  }
  return end;
}

QPalette LegiblePalette(QPalette palette) {
  const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
      {QPalette::WindowText, QPalette::Window},
      {QPalette::Text, QPalette::Base},
      {QPalette::ButtonText, QPalette::Button},
  };
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (const auto& [text, ground] : pairs) {
      palette.setColor(group, text,
                       LegibleOn(palette.color(group, text), palette.color(group, ground)));
    }
  }
  return palette;
}
