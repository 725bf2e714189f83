#pragma once

#include <QColor>
#include <string>

#include "toolkit/Canvas.h"

class QPainter;
class QWidget;

// The canvas a grid cell is drawn on, over the painter of the widget being painted. The system
// colors and the edge's light and dark come from that widget's palette, so that a style or a
// dark theme carries over.
class QtCanvas final : public TCanvas {
 public:
  QtCanvas(QPainter& painter, const QWidget& widget);

  void SetBrushColor(TColor color) override;
  void SetFontColor(TColor color) override;
  void FillRect(const TRect& rect) override;
  void DrawRaisedEdge(const TRect& rect) override;
  void DrawTextCentered(const std::string& text, const TRect& rect) override;

 private:
  QPainter& painter_;
  const QWidget& widget_;
  QColor brushColor_;
  QColor fontColor_;
};
