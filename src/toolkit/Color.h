#pragma once

#include <cstdint>

// A color as the window asks for it: red, green and blue, or one of the system's own colors,
// which each toolkit resolves from its palette.
struct TColor {
  enum class System : uint8_t { None, BtnFace, Window };
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  System system = System::None;

  static constexpr TColor Rgb(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, System::None}; }
  bool operator==(const TColor&) const = default;
};

inline constexpr TColor clBlack = TColor::Rgb(0, 0, 0);
inline constexpr TColor clWhite = TColor::Rgb(255, 255, 255);
inline constexpr TColor clYellow = TColor::Rgb(255, 255, 0);
inline constexpr TColor clBtnFace = {0, 0, 0, TColor::System::BtnFace};
inline constexpr TColor clWindow = {0, 0, 0, TColor::System::Window};

// As the accessibility guidelines define them: the relative luminance of a color whose
// channels run from 0 to 1, and the contrast of two colors given by red, green and blue, 1 to
// 21.
double Luminance(double red, double green, double blue);
double Contrast(TColor a, TColor b);
