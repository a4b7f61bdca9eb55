// Placing a window centred over an area of the screen.
#pragma once

#include <QRect>
#include <QWidget>

namespace kesh {

// Moves the window so that its client area (at its present size) is centred on the area, in
// global coordinates. The client area is placed rather than the frame, so the place is right also
// before the window is first shown, while the size of the frame the desktop gives it is unknown.
void CentreOn(QWidget& window, const QRect& area);

}  // namespace kesh
