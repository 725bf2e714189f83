/*
 * Wraps the application's style and takes over its check boxes, drawn at a fixed size in colors
 * that stay legible on their ground; the rest goes to the wrapped style. The steps share the same
 * two sizes and must agree: sizeFromContents reserves the room, subElementRect divides it, and
 * drawControl fills the parts, with the box itself painted by drawPrimitive.
 */
#include "toolkit/qt/QtLegibleStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include "toolkit/qt/QtColor.h"

namespace {

// A check box as Windows draws it at the design's size.
constexpr int kBox = 13;
constexpr int kSpacing = 4;
// A box's frame is a line, not a text: 3 to 1 would do; a little more holds on every ground a
// style puts around it.
constexpr double kFrameContrast = 4.5;

QPalette::ColorGroup GroupOf(const QStyleOption& option) {
  // Disabled is tested first, since a disabled widget in the active window has the active state
  // too.
  if (!(option.state & QStyle::State_Enabled)) return QPalette::Disabled;
  return option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
}

}  // namespace

void QtLegibleStyle::Install() {
  // A second call would otherwise put another proxy in place of the first.
  if (dynamic_cast<QtLegibleStyle*>(QApplication::style()) != nullptr) return;
  // A style of the same kind as the application's, which the proxy owns; nullptr is the
  // desktop's own.
  QApplication::setStyle(new QtLegibleStyle(QStyleFactory::create(QApplication::style()->name())));
}

int QtLegibleStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                const QWidget* widget) const {
  switch (metric) {
    // Code that asks the style for these sizes gets the ones the drawing here uses.
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
      return kBox;
    case PM_CheckBoxLabelSpacing:
      return kSpacing;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

QRect QtLegibleStyle::subElementRect(SubElement element, const QStyleOption* option,
                                     const QWidget* widget) const {
  const QRect& whole = option->rect;
  // The box is centered in the height: in a row 21 high it starts (21 - 13) / 2 = 4 below the top.
  // The contents start 13 + 4 = 17 from the left.
  const QRect box(whole.left(), whole.top() + (whole.height() - kBox) / 2, kBox, kBox);
  const QRect contents = whole.adjusted(kBox + kSpacing, 0, 0, 0);
  switch (element) {
    case SE_CheckBoxIndicator:
      // The rectangles above are worked out for left to right; visualRect mirrors them for a
      // right-to-left widget.
      return visualRect(option->direction, whole, box);
    case SE_CheckBoxContents:
      return visualRect(option->direction, whole, contents);
    case SE_CheckBoxClickRect:
      // A click counts anywhere in the widget, the empty space after the text included.
      return whole;
    case SE_CheckBoxFocusRect:
      if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        // The focus frame runs one pixel outside the text rather than around the whole contents,
        // and is cut to the contents so that it stays off the box.
        const QRect text = option->fontMetrics.boundingRect(
            contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, button->text);
        return visualRect(option->direction, whole, text.adjusted(-1, -1, 1, 1) & contents);
      }
      break;
    default:
      break;
  }
  return QProxyStyle::subElementRect(element, option, widget);
}

QSize QtLegibleStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                       const QSize& size, const QWidget* widget) const {
  // The size passed in is the label's alone: 60 by 10 becomes 77 by 13, so a low text never cuts
  // the box.
  if (type == CT_CheckBox) return {size.width() + kBox + kSpacing, std::max(size.height(), kBox)};
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void QtLegibleStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (element != CE_CheckBox || button == nullptr)
    return QProxyStyle::drawControl(element, option, painter, widget);
  // The style's own would place the parts by its own sizes.
  QStyleOptionButton part = *button;
  // The copy keeps the button's text and state and only its rectangle changes from part to part.
  // The box goes through this class's drawPrimitive, the label to the wrapped style.
  part.rect = subElementRect(SE_CheckBoxIndicator, button, widget);
  drawPrimitive(PE_IndicatorCheckBox, &part, painter, widget);
  part.rect = subElementRect(SE_CheckBoxContents, button, widget);
  QProxyStyle::drawControl(CE_CheckBoxLabel, &part, painter, widget);
  if (button->state & State_HasFocus) {
    QStyleOptionFocusRect focus;
    // Copies the part common to all options, such as state, palette and direction; the rectangle
    // is then replaced by the one around the text.
    focus.QStyleOption::operator=(*button);
    focus.rect = subElementRect(SE_CheckBoxFocusRect, button, widget);
    QProxyStyle::drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
  }
}

void QtLegibleStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
  if (element != PE_IndicatorCheckBox)
    return QProxyStyle::drawPrimitive(element, option, painter, widget);
  const QPalette::ColorGroup group = GroupOf(*option);
  const QPalette& palette = option->palette;
  const QColor ground = palette.color(group, QPalette::Window);
  // A disabled or pressed box takes the window's color, as Windows draws it.
  const bool flat = group == QPalette::Disabled || (option->state & State_Sunken);
  const QColor fill = flat ? ground : palette.color(group, QPalette::Base);
  // The frame has to stand out from the window around it, the mark from the fill beneath it, so
  // each is measured against its own ground.
  const QColor frame = LegibleOn(palette.color(group, QPalette::Mid), {ground}, kFrameContrast);
  const QColor mark = LegibleOn(palette.color(group, QPalette::Text), {fill});
  const QRect box = option->rect;
  // The pen and the antialiasing set below must not carry over into what the caller paints next.
  painter->save();
  painter->fillRect(box, fill);
  painter->setPen(frame);
  // A one-pixel outline reaches one past the rectangle on the right and bottom, so 12 by 12 is
  // drawn to stay within a box of 13.
  painter->drawRect(box.adjusted(0, 0, -1, -1));
  // The partly checked state is a filled square, 13 - 6 = 7 pixels wide in a box of 13.
  if (option->state & State_NoChange) {
    painter->fillRect(box.adjusted(3, 3, -3, -3), mark);
  } else if (option->state & State_On) {
    QPainterPath tick;
    const QPointF origin = box.topLeft();
    // These points are fixed for a box of 13 and do not scale with it, so a change of kBox needs
    // new ones.
    tick.moveTo(origin + QPointF(3, 6.5));
    tick.lineTo(origin + QPointF(5.5, 9));
    tick.lineTo(origin + QPointF(10, 4));
    // Turned on only now, so that the frame's straight lines stay sharp and just the slanted tick
    // is smoothed.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(mark, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->drawPath(tick);
  }
  painter->restore();
}
