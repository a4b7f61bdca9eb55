/*
 * Works out a window's client rectangle from its size and the given area, then applies it with
 * setGeometry, which leaves the desktop's frame out.
 */
#include "controls/window_placement.h"

#include <algorithm>

namespace kesh {

void CentreOn(QWidget& window, const QRect& area) {
  QRect client(QPoint(0, 0), window.size());
  client.moveCenter(area.center());
  window.setGeometry(client);
}

void KeepWithin(QWidget& window, const QRect& area, const QMargins& frame) {
  const QRect room = area.marginsRemoved(frame);
  QRect client = window.geometry();
  client.setSize(client.size().boundedTo(room.size()));
  // The size is bounded first, so the upper limit never falls below the lower one. In a room
  // spanning 0 to 99, a client 30 wide may start at 70 at most.
  client.moveLeft(std::clamp(client.left(), room.left(), room.right() - client.width() + 1));
  client.moveTop(std::clamp(client.top(), room.top(), room.bottom() - client.height() + 1));
  window.setGeometry(client);
}

QMargins FrameOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

}  // namespace kesh
