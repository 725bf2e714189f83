#include "platform/qt/QtCanvas.h"

#include <QPainter>
#include <QRect>
#include <QString>
#include <algorithm>

#include "platform/CodePage932.h"

namespace {

QRect ToQRect(const TRect& rect) {
  return QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

// Grid cells are almost always digits, so plain ASCII skips the code page conversion.
QString FromCp932(const std::string& text) {
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  const std::string utf8 = Cp932ToUtf8Lossy(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, const QPalette& palette)
    : painter_(painter),
      palette_(palette),
      brushColor_(Resolve(clWindow)),
      fontColor_(Resolve(clBlack)) {}

void QtCanvas::SetBrushColor(TColor color) {
  brushColor_ = Resolve(color);
}

void QtCanvas::SetFontColor(TColor color) {
  fontColor_ = Resolve(color);
}

void QtCanvas::FillRect(const TRect& rect) {
  painter_.fillRect(ToQRect(rect), brushColor_);
}

void QtCanvas::DrawRaisedEdge(const TRect& rect) {
  const QRect area = ToQRect(rect);
  if (area.isEmpty()) return;
  // One pixel each, light above and left, dark below and right; the dark lines go last and
  // take the two corners where they meet the light ones.
  const QColor light = palette_.color(QPalette::Light);
  const QColor dark = palette_.color(QPalette::Dark);
  painter_.fillRect(QRect(area.left(), area.top(), area.width(), 1), light);
  painter_.fillRect(QRect(area.left(), area.top(), 1, area.height()), light);
  painter_.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), dark);
  painter_.fillRect(QRect(area.right(), area.top(), 1, area.height()), dark);
}

void QtCanvas::DrawTextCentered(const std::string& text, const TRect& rect) {
  const QRect area = ToQRect(rect);
  if (text.empty() || area.isEmpty()) return;
  painter_.setPen(fontColor_);
  // Without Qt::TextDontClip the painter clips a text wider than the rectangle to it.
  painter_.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, FromCp932(text));
}

QColor QtCanvas::Resolve(TColor color) const {
  switch (color.system) {
    case TColor::System::BtnFace:
      return palette_.color(QPalette::Button);
    case TColor::System::Window:
      return palette_.color(QPalette::Base);
    case TColor::System::None:
      break;
  }
  return QColor(color.red, color.green, color.blue);
}
