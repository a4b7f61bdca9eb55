// The look of the main window's controls: the Fusion style, with the text of a check box or a
// radio button beginning as close to its mark as on the desktop the window's layout was drawn
// for, so that the captions fit the boxes of the layout; and group boxes drawn as that desktop
// draws them, the frame's top line through the middle of the caption, so that the frame stays
// above the first row of controls that the layout puts right below the caption.
#pragma once

#include <QProxyStyle>

namespace kesh {

class WindowStyle : public QProxyStyle {
  Q_OBJECT

 public:
  WindowStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
};

// Gives the widget and every widget inside it the style.
void ApplyStyle(QWidget& widget, QStyle& style);

}  // namespace kesh
