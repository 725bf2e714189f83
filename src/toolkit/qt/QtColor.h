#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "toolkit/Color.h"

// True for a palette that draws light text on a dark ground.
bool IsDarkPalette(const QPalette& palette);

// The system colors come from the widget's palette, except under a dark one: the window's
// design draws black text on them, so there they keep the light desktop's values.
QColor ToQColor(TColor color, const QWidget& widget);

// The text color, darkened or lightened just enough to stand out 4.5 to 1 from the ground.
QColor LegibleOn(QColor text, QColor ground);

// The palette with every text role legible on its ground, disabled text included.
QPalette LegiblePalette(QPalette palette);

// The contrast of two colors as the accessibility guidelines define it, 1 to 21.
double Contrast(QColor a, QColor b);
