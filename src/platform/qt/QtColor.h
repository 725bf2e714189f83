/*
 * Resolves a TColor for one widget: a system colour is looked up in the palette at each call,
 * another is built from its red, green and blue.
 */
#pragma once

#include <QColor>
#include <QWidget>

#include "platform/Color.h"

// The system colours come from the widget's palette.
inline QColor ToQColor(TColor color, const QWidget& widget) {
  switch (color.system) {
    case TColor::System::BtnFace:
      return widget.palette().color(QPalette::Button);
    case TColor::System::Window:
      return widget.palette().color(QPalette::Base);
    case TColor::System::None:
      break;
  }
  return QColor(color.red, color.green, color.blue);
}
