/*
 * Computes relative luminance and contrast from gamma-encoded color channels.
 */
#include "toolkit/Color.h"

#include <algorithm>
#include <cmath>

double Luminance(double red, double green, double blue) {
  auto channel = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(red) + 0.7152 * channel(green) + 0.0722 * channel(blue);
}

double Contrast(TColor a, TColor b) {
  // The system member is ignored, so clWindow counts as black here.
  const double la = Luminance(a.red / 255.0, a.green / 255.0, a.blue / 255.0);
  const double lb = Luminance(b.red / 255.0, b.green / 255.0, b.blue / 255.0);
  // Lighter over darker, in either argument order: white and black give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
