#include "controls/window_placement.h"

namespace kesh {

void CentreOn(QWidget& window, const QRect& area) {
  QRect client(QPoint(0, 0), window.size());
  client.moveCenter(area.center());
  window.setGeometry(client);
}

}  // namespace kesh
