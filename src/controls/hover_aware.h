// What the own buttons and labels share: the pointer's entering and leaving the control are
// reported through OnMouseEnter and OnMouseLeave, and BeforeFirstPaint runs once in the control's
// life, right before its first paint.
//
// The controls that react to the pointer install their reactions in BeforeFirstPaint, as the
// values of their events, and call the handlers that were there before after their own reaction.
// So a handler assigned before the first paint (while the window is built) is kept and chained,
// and one assigned later replaces the reaction.
//
// Qt sends the leave event to the control the pointer has left before the enter event to the one
// it is now over.
#pragma once

#include <QEnterEvent>
#include <QEvent>
#include <QFont>
#include <QPaintEvent>
#include <QWidget>
#include <utility>

#include "controls/notify_event.h"

namespace kesh {

// Turns one style flag of a widget's font on or off (QFont::setBold, QFont::setUnderline, ...),
// leaving the others as they are.
inline void SetFontFlag(QWidget& widget, void (QFont::*set_flag)(bool), bool on) {
  QFont font = widget.font();
  (font.*set_flag)(on);
  widget.setFont(font);
}

// Adds the two pointer events and BeforeFirstPaint to a Qt widget class.
template <class Base>
class THoverAware : public Base {
 public:
  using Base::Base;

  const NotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(NotifyEvent handler) { FOnMouseEnter = std::move(handler); }
  const NotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
  void SetOnMouseLeave(NotifyEvent handler) { FOnMouseLeave = std::move(handler); }

 protected:
  // Runs once, right before the control's first paint; does nothing here.
  virtual void BeforeFirstPaint() {}

  void paintEvent(QPaintEvent* event) override {
    if (FFirstPaint) {
      FFirstPaint = false;
      BeforeFirstPaint();
    }
    Base::paintEvent(event);
  }
  void enterEvent(QEnterEvent* event) override {
    Base::enterEvent(event);
    CallHandler(FOnMouseEnter, this);
  }
  void leaveEvent(QEvent* event) override {
    Base::leaveEvent(event);
    CallHandler(FOnMouseLeave, this);
  }

 private:
  bool FFirstPaint = true;  // the control has not been painted yet
  NotifyEvent FOnMouseEnter;
  NotifyEvent FOnMouseLeave;
};

}  // namespace kesh
