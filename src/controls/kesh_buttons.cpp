#include "controls/kesh_buttons.h"

namespace kesh {

namespace {

void SetBold(QWidget& widget, bool bold) {
  QFont font = widget.font();
  font.setBold(bold);
  widget.setFont(font);
}

}  // namespace

TKeshButton::TKeshButton(const QString& caption, QWidget* parent)
    : THoverAware<QPushButton>(caption, parent) {}

void TKeshHiLightButton::BeforeFirstPaint() {
  TKeshButton::BeforeFirstPaint();
  FPrevOnMouseEnter = OnMouseEnter();
  FPrevOnMouseLeave = OnMouseLeave();
  SetOnMouseEnter([this](QWidget* sender) { MouseEnter(sender); });
  SetOnMouseLeave([this](QWidget* sender) { MouseLeave(sender); });
}

void TKeshHiLightButton::MouseEnter(QWidget* sender) {
  SetBold(*this, true);
  CallHandler(FPrevOnMouseEnter, sender);
}

void TKeshHiLightButton::MouseLeave(QWidget* sender) {
  SetBold(*this, false);
  CallHandler(FPrevOnMouseLeave, sender);
}

}  // namespace kesh
