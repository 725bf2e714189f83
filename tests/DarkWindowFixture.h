#pragma once

#include <QApplication>
#include <QPalette>

#include "WindowFixture.h"

// A dark desktop as the Fusion style's users make it: light text on dark grounds, and a dim
// grey for what is disabled.
class DarkPalette {
 public:
  DarkPalette() : light_(QApplication::palette()) {
    QPalette dark;
    const QColor ground(53, 53, 53), base(42, 42, 42), text(235, 235, 235), dim(127, 127, 127);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      const QColor shown = group == QPalette::Disabled ? dim : text;
      dark.setColor(group, QPalette::Window, ground);
      dark.setColor(group, QPalette::WindowText, shown);
      dark.setColor(group, QPalette::Base, base);
      dark.setColor(group, QPalette::AlternateBase, ground);
      dark.setColor(group, QPalette::Text, shown);
      dark.setColor(group, QPalette::Button, ground);
      dark.setColor(group, QPalette::ButtonText, shown);
    }
    QApplication::setPalette(dark);
  }
  ~DarkPalette() { QApplication::setPalette(light_); }

 private:
  QPalette light_;
};

// The palette is dark before the window is built.
class DarkWindowTest : private DarkPalette, public WindowTest {};
