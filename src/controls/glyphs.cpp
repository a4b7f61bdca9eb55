/*
 * Makes icons from pictures compiled into the program. Glyph and ProgramIcon first register the
 * resources, once per process, and then load them by path. Glyph also stores the result of
 * GreyedCopy for the disabled state.
 */
#include "controls/glyphs.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <mutex>

// The resources are compiled into a static library: the program pulls them in by name.
static void InitGlyphResources() { Q_INIT_RESOURCE(kesharborix); }

namespace kesh {

namespace {

constexpr std::array<std::string_view, 7> kGlyphNames = {"Arborix", "Cancel", "OpenResult", "Help",
                                                         "Save",    "Up",     "Down"};
constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};

// The resource paths resolve only after this has run. InitGlyphResources stands outside the
// namespace because Q_INIT_RESOURCE cannot be used inside one.
void InitResourcesOnce() {
  static std::once_flag once;
  std::call_once(once, InitGlyphResources);
}

}  // namespace

QPixmap GreyedCopy(const QPixmap& picture) {
  // In this format a pixel is one QRgb, which the cast of the scan line relies on.
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Dark parts become mid grey, light parts almost white.
      const int grey = 128 + qGray(line[x]) / 2;
      // Black (0) gives 128 and white (255) gives 128 + 127 = 255, so the sum stays within a byte.
      // Alpha is kept, so transparent parts stay transparent.
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
    }
  }
  return QPixmap::fromImage(image);
}

QIcon Glyph(std::string_view name) {
  InitResourcesOnce();
  if (std::find(kGlyphNames.begin(), kGlyphNames.end(), name) == kGlyphNames.end()) return {};
  const QPixmap picture(
      QString(":/glyphs/%1.png").arg(QString::fromUtf8(name.data(), name.size())));
  QIcon icon;
  icon.addPixmap(picture, QIcon::Normal);
  icon.addPixmap(GreyedCopy(picture), QIcon::Disabled);
  return icon;
}

QIcon ProgramIcon() {
  InitResourcesOnce();
  QIcon icon;
  for (int size : kIconSizes) icon.addFile(QString(":/icons/kesharborix-%1.png").arg(size));
  return icon;
}

}  // namespace kesh
