#pragma once

#include <QColor>
#include <QPalette>
#include <string>

#include "platform/Canvas.h"

class QPainter;

// The canvas a grid cell is drawn on, over the painter of the widget being painted. The system
// colours come from that widget's palette, so that a style or a dark theme carries over.
class QtCanvas final : public TCanvas {
 public:
  QtCanvas(QPainter& painter, const QPalette& palette);

  void SetBrushColor(TColor color) override;
  void SetFontColor(TColor color) override;
  void FillRect(const TRect& rect) override;
  void DrawRaisedEdge(const TRect& rect) override;
  void DrawTextCentered(const std::string& text, const TRect& rect) override;

 private:
  QColor Resolve(TColor color) const;

  QPainter& painter_;
  QPalette palette_;
  QColor brushColor_;
  QColor fontColor_;
};
