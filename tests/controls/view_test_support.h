// What the view tests share: the pointer events they send to the controls, and painting. The Qt
// application of the test program is made by qt_environment_test.cpp.
#pragma once

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

namespace kesh::test {

inline void SendEnter(QWidget& widget) {
  const QPointF inside(1, 1);
  QEnterEvent enter(inside, inside, widget.mapToGlobal(inside));
  QApplication::sendEvent(&widget, &enter);
}

inline void SendLeave(QWidget& widget) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&widget, &leave);
}

// Paints the widget once, as showing it would.
inline void Paint(QWidget& widget) { (void)widget.grab(); }

}  // namespace kesh::test
