// Finds the controls that a group box's frame is drawn across, in a picture of the window: the
// frame's four lines are looked for in the pixels (a row or column drawn over nearly its whole
// length, the caption's part left out), and every control inside the group box must lie within
// them.
#pragma once

#include <QColor>
#include <QGroupBox>
#include <QImage>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace kesh::test {

struct CrossedControl {
  QString group;    // the group box's object name
  QString control;  // the control's, or empty when no frame was found at all
};

namespace frame_lines {

// A rectangle of logical pixels in device pixels of the picture.
inline QRect InDevicePixels(const QRect& box, qreal scale) {
  return QRect(static_cast<int>(std::lround(box.x() * scale)),
               static_cast<int>(std::lround(box.y() * scale)),
               static_cast<int>(std::lround(box.width() * scale)),
               static_cast<int>(std::lround(box.height() * scale)));
}

inline bool Differs(QRgb pixel, QRgb background) {
  constexpr int kTolerance = 3;
  return std::abs(qRed(pixel) - qRed(background)) > kTolerance ||
         std::abs(qGreen(pixel) - qGreen(background)) > kTolerance ||
         std::abs(qBlue(pixel) - qBlue(background)) > kTolerance;
}

// The first (or last) line across the area, rows or columns, drawn over at least 90% of the
// places that the caption leaves free.
inline std::optional<int> FindLine(const QImage& picture, const QRect& area, const QRect& caption,
                                   bool rows, bool last, QRgb background) {
  const int lines = rows ? area.height() : area.width();
  const int length = rows ? area.width() : area.height();
  for (int step = 0; step < lines; ++step) {
    const int line = last ? lines - 1 - step : step;
    int free = 0;
    int drawn = 0;
    for (int along = 0; along < length; ++along) {
      const QPoint at = rows ? QPoint(area.left() + along, area.top() + line)
                             : QPoint(area.left() + line, area.top() + along);
      if (caption.contains(at)) continue;
      ++free;
      if (Differs(picture.pixel(at), background)) ++drawn;
    }
    if (free > 0 && drawn * 10 >= free * 9) return line;
  }
  return std::nullopt;
}

}  // namespace frame_lines

// The controls of the window's visible group boxes that a frame line runs through. The picture
// is of the window's client area, in device pixels.
inline std::vector<CrossedControl> ControlsCrossedByFrames(const QWidget& window,
                                                           const QImage& picture) {
  using frame_lines::FindLine;
  using frame_lines::InDevicePixels;
  const qreal scale = picture.devicePixelRatio();
  std::vector<CrossedControl> crossed;
  for (const QGroupBox* group : window.findChildren<QGroupBox*>()) {
    if (!group->isVisibleTo(&window)) continue;
    const QRect area =
        InDevicePixels(QRect(group->mapTo(&window, QPoint(0, 0)), group->size()), scale);
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect caption = InDevicePixels(
        group->style()
            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group)
            .translated(group->mapTo(&window, QPoint(0, 0))),
        scale);
    // The top right corner lies outside the frame, whatever its style.
    const QRgb background = picture.pixel(area.right(), area.top());
    const auto top = FindLine(picture, area, caption, true, false, background);
    const auto bottom = FindLine(picture, area, caption, true, true, background);
    const auto left = FindLine(picture, area, caption, false, false, background);
    const auto right = FindLine(picture, area, caption, false, true, background);
    if (!top || !bottom || !left || !right) {
      crossed.push_back({group->objectName(), QString()});
      continue;
    }
    const QRect inside(QPoint(*left + 1, *top + 1), QPoint(*right - 1, *bottom - 1));
    for (const QWidget* control : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!control->isVisibleTo(&window)) continue;
      if (!inside.contains(InDevicePixels(control->geometry(), scale)))
        crossed.push_back({group->objectName(), control->objectName()});
    }
  }
  return crossed;
}

}  // namespace kesh::test
