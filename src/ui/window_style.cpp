#include "ui/window_style.h"

#include <QStyleFactory>
#include <QWidget>

namespace kesh {

namespace {
constexpr int kMarkToTextSpacing = 4;
}  // namespace

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
  if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing)
    return kMarkToTextSpacing;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

void ApplyStyle(QWidget& widget, QStyle& style) {
  widget.setStyle(&style);
  for (QWidget* child : widget.findChildren<QWidget*>()) child->setStyle(&style);
}

}  // namespace kesh
