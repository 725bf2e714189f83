#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <initializer_list>

#include "toolkit/Color.h"

// True for a palette that draws light text on a dark ground.
bool IsDarkPalette(const QPalette& palette);

// The system colors come from the widget's palette, except under a dark one: the window's
// design draws black text on them, so there they keep the light desktop's values.
QColor ToQColor(TColor color, const QWidget& widget);

// The text color, darkened or lightened just enough to stand out from each of the grounds
// (all light or all dark) by the given ratio, 4.5 to 1 unless told.
QColor LegibleOn(QColor text, std::initializer_list<QColor> grounds, double least = 4.5);
inline QColor LegibleOn(QColor text, QColor ground) {
  return LegibleOn(text, {ground});
}

// The palette with every text role legible on each ground a style draws it on, disabled text
// included: a style may draw an edit's text on the window's color, a caption in the text's
// color, and a button's text on shades of the button's color.
QPalette LegiblePalette(QPalette palette);

// The contrast of two colors as the accessibility guidelines define it, 1 to 21.
double Contrast(QColor a, QColor b);
