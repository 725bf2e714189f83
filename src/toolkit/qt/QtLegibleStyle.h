#pragma once

#include <QProxyStyle>

// The desktop's style, with check boxes of its own: a box of the size the window's design
// leaves for it, so no caption is cut off, whose frame and mark stand out on any palette (some
// styles draw a frame that all but vanishes on a dark one, or on a light one).
class QtLegibleStyle final : public QProxyStyle {
 public:
  // Over the application's style, once: a second call leaves it as it is.
  static void Install();

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

 private:
  using QProxyStyle::QProxyStyle;
};
