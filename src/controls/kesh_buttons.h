// Push buttons that report the pointer entering and leaving them (see hover_aware.h).
#pragma once

#include <QPushButton>

#include "controls/hover_aware.h"
#include "controls/notify_event.h"

namespace kesh {

// A push button with the two pointer events; it changes nothing on its own.
class TKeshButton : public THoverAware<QPushButton> {
  Q_OBJECT

 public:
  explicit TKeshButton(const QString& caption, QWidget* parent = nullptr);
};

// A push button whose caption turns bold while the pointer is over it.
class TKeshHiLightButton : public TKeshButton {
  Q_OBJECT

 public:
  using TKeshButton::TKeshButton;

 protected:
  void BeforeFirstPaint() override;

 private:
  void MouseEnter(QWidget* sender);
  void MouseLeave(QWidget* sender);

  NotifyEvent FPrevOnMouseEnter;
  NotifyEvent FPrevOnMouseLeave;
};

}  // namespace kesh
