#include "toolkit/qt/QtCanvas.h"

#include <QPainter>
#include <QRect>
#include <QWidget>

#include "toolkit/qt/QtColor.h"
#include "toolkit/qt/QtText.h"

namespace {

QRect ToQRect(const TRect& rect) {
  return QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, const QWidget& widget)
    : painter_(painter),
      widget_(widget),
      brushColor_(ToQColor(clWindow, widget)),
      fontColor_(ToQColor(clBlack, widget)) {}

void QtCanvas::SetBrushColor(TColor color) {
  brushColor_ = ToQColor(color, widget_);
}

void QtCanvas::SetFontColor(TColor color) {
  fontColor_ = ToQColor(color, widget_);
}

void QtCanvas::FillRect(const TRect& rect) {
  painter_.fillRect(ToQRect(rect), brushColor_);
}

void QtCanvas::DrawRaisedEdge(const TRect& rect) {
  const QRect area = ToQRect(rect);
  if (area.isEmpty()) return;
  // One pixel each, light above and left, dark below and right; the dark lines go last and
  // take the two corners where they meet the light ones.
  const QColor light = widget_.palette().color(QPalette::Light);
  const QColor dark = widget_.palette().color(QPalette::Dark);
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
