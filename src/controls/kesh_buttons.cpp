/*
 * Makes a button's caption bold while the pointer is over it, then passes the event on to the
 * handler assigned earlier.
 */
#include "controls/kesh_buttons.h"

namespace kesh {

TKeshButton::TKeshButton(const QString& caption, QWidget* parent)
    : THoverAware<QPushButton>(caption, parent) {}

void TKeshHiLightButton::BeforeFirstPaint() {
  TKeshButton::BeforeFirstPaint();
  // Both handlers are saved before the setters below replace them; saved afterwards, each reaction
  // would call itself without end.
  FPrevOnMouseEnter = OnMouseEnter();
  FPrevOnMouseLeave = OnMouseLeave();
  SetOnMouseEnter([this](QWidget* sender) { MouseEnter(sender); });
  SetOnMouseLeave([this](QWidget* sender) { MouseLeave(sender); });
}

void TKeshHiLightButton::MouseEnter(QWidget* sender) {
  SetFontFlag(*this, &QFont::setBold, true);
  CallHandler(FPrevOnMouseEnter, sender);
}

void TKeshHiLightButton::MouseLeave(QWidget* sender) {
  SetFontFlag(*this, &QFont::setBold, false);
  CallHandler(FPrevOnMouseLeave, sender);
}

}  // namespace kesh
