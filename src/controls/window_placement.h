// Placing a window centred over an area of the screen, and keeping it within the screen.
#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>

namespace kesh {

// Moves the window so that its client area (at its present size) is centred on the area, in
// global coordinates. The client area is placed rather than the frame, so the place is right also
// before the window is first shown, while the size of the frame the desktop gives it is unknown.
void CentreOn(QWidget& window, const QRect& area);

// Moves the window, and shrinks it where it is larger, so that its client area with the frame
// around it lies within the area. frame is the desktop's frame around a client area (that of a
// window already shown, as this window's is not known before it is shown).
void KeepWithin(QWidget& window, const QRect& area, const QMargins& frame);

// The frame the desktop has put around a window that is shown (none before).
QMargins FrameOf(const QWidget& window);

}  // namespace kesh
