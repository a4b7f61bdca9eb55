#include "ui/window_style.h"

#include <QPainter>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QWidget>

namespace kesh {

namespace {

constexpr int kMarkToTextSpacing = 4;
constexpr int kCaptionIndent = 8;     // from the group box's left edge to its caption
constexpr int kFrameWidth = 2;        // the room the frame takes inside its line
constexpr int kFrameDarker = 140;     // the frame line: the background darkened by this factor
constexpr int kFrameShadeAlpha = 10;  // the inside of the frame is shaded a little
constexpr qreal kFrameRadius = 2;

// A group box of the layout's kind: a caption and a frame, no check box of its own.
const QStyleOptionGroupBox* PlainGroupBox(const QStyleOptionComplex* option) {
  const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (group == nullptr || (group->subControls & QStyle::SC_GroupBoxCheckBox) != 0) return nullptr;
  return group;
}

QRect CaptionRect(const QStyleOptionGroupBox& group) {
  const QSize text =
      group.text.isEmpty() ? QSize() : group.fontMetrics.size(Qt::TextShowMnemonic, group.text);
  return QRect(group.rect.topLeft() + QPoint(kCaptionIndent, 0), text);
}

QRect FrameRect(const QStyleOptionGroupBox& group) {
  return group.rect.adjusted(0, group.fontMetrics.height() / 2, 0, 0);
}

}  // namespace

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
  if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing)
    return kMarkToTextSpacing;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl part, const QWidget* widget) const {
  const QStyleOptionGroupBox* group = control == CC_GroupBox ? PlainGroupBox(option) : nullptr;
  if (group == nullptr) return QProxyStyle::subControlRect(control, option, part, widget);
  switch (part) {
    case SC_GroupBoxLabel:
      return CaptionRect(*group);
    case SC_GroupBoxFrame:
      return FrameRect(*group);
    case SC_GroupBoxContents:
      return FrameRect(*group).adjusted(kFrameWidth, group->fontMetrics.height() / 2 + kFrameWidth,
                                        -kFrameWidth, -kFrameWidth);
    default:
      return QRect();
  }
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
  const QStyleOptionGroupBox* group = control == CC_GroupBox ? PlainGroupBox(option) : nullptr;
  if (group == nullptr) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QRect caption = CaptionRect(*group);
  // Fusion's own group box frame keeps room for a caption above it, so the frame is drawn here,
  // in Fusion's colours; the caption interrupts its top line.
  painter->save();
  painter->setClipRegion(QRegion(group->rect).subtracted(QRegion(caption)));
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(group->palette.color(QPalette::Window).darker(kFrameDarker));
  painter->setBrush(QColor(0, 0, 0, kFrameShadeAlpha));
  painter->drawRoundedRect(QRectF(FrameRect(*group)).adjusted(0.5, 0.5, -0.5, -0.5), kFrameRadius,
                           kFrameRadius);
  painter->restore();
  if (caption.isEmpty()) return;
  const bool enabled = (group->state & State_Enabled) != 0;
  QPalette colours = group->palette;
  if (enabled && group->textColor.isValid())
    colours.setColor(QPalette::WindowText, group->textColor);
  proxy()->drawItemText(painter, caption, Qt::AlignLeft | Qt::TextShowMnemonic, colours, enabled,
                        group->text, QPalette::WindowText);
}

void ApplyStyle(QWidget& widget, QStyle& style) {
  widget.setStyle(&style);
  for (QWidget* child : widget.findChildren<QWidget*>()) child->setStyle(&style);
}

}  // namespace kesh
