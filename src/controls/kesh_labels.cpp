/*
 * Turns labels into clickable links. TKeshLabel makes a click out of a left press and release;
 * TKeshLinkLabel puts its own reactions in front of the assigned handlers at the first paint and,
 * on a click, hands its address to the opener. The URL and mail labels differ only in the prefix
 * they pass.
 */
#include "controls/kesh_labels.h"

#include <QColor>
#include <QPalette>

namespace kesh {

TKeshLabel::TKeshLabel(const QString& caption, QWidget* parent)
    : THoverAware<QLabel>(caption, parent) {}

void TKeshLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    THoverAware<QLabel>::mousePressEvent(event);
    return;
  }
  FPressed = true;
  // Accepting the press makes Qt send the matching release here even if the pointer has left the
  // label.
  event->accept();
}

void TKeshLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    THoverAware<QLabel>::mouseReleaseEvent(event);
    return;
  }
  // A press that began here but is let go outside the label is no click.
  const bool click = FPressed && rect().contains(event->position().toPoint());
  FPressed = false;
  event->accept();
  if (click) CallHandler(FOnClick, this);
}

TKeshLinkLabel::TKeshLinkLabel(const QString& caption, std::string prefix, QWidget* parent)
    : TKeshLabel(caption, parent), FPrefix(std::move(prefix)) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
  setPalette(colours);
}

std::string TKeshLinkLabel::Address() const {
  std::string caption = text().toStdString();
  // A colon is taken as the sign of a scheme already present; a caption such as "host/page" gets
  // the prefix.
  if (caption.find(':') != std::string::npos) return caption;
  return FPrefix + caption;
}

void TKeshLinkLabel::BeforeFirstPaint() {
  TKeshLabel::BeforeFirstPaint();
  FPrevOnClick = OnClick();
  FPrevOnMouseEnter = OnMouseEnter();
  FPrevOnMouseLeave = OnMouseLeave();
  SetOnClick([this](QWidget* sender) { Click(sender); });
  SetOnMouseEnter([this](QWidget* sender) { MouseEnter(sender); });
  SetOnMouseLeave([this](QWidget* sender) { MouseLeave(sender); });
}

void TKeshLinkLabel::MouseEnter(QWidget* sender) {
  SetFontFlag(*this, &QFont::setUnderline, true);
  setCursor(Qt::PointingHandCursor);
  CallHandler(FPrevOnMouseEnter, sender);
}

void TKeshLinkLabel::MouseLeave(QWidget* sender) {
  unsetCursor();
  SetFontFlag(*this, &QFont::setUnderline, false);
  CallHandler(FPrevOnMouseLeave, sender);
}

void TKeshLinkLabel::Click(QWidget* sender) {
  // Opening needs both the switch and an opener; the earlier handler is called either way.
  if (FOpenOnClick && FOpener) FOpener(Address());
  CallHandler(FPrevOnClick, sender);
}

TKeshUrlLabel::TKeshUrlLabel(const QString& caption, QWidget* parent)
    : TKeshLinkLabel(caption, "http://", parent) {}

TKeshMailLabel::TKeshMailLabel(const QString& caption, QWidget* parent)
    : TKeshLinkLabel(caption, "mailto:", parent) {}

}  // namespace kesh
