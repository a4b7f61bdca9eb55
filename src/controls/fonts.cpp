#include "controls/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <array>
#include <mutex>

namespace kesh {

namespace {

constexpr const char* kWineFontFolder = "/usr/share/wine/fonts";
constexpr std::array<const char*, 3> kWindowFontFiles = {"tahoma.ttf", "tahomabd.ttf",
                                                         "ms_sans_serif.ttf"};

void LoadFonts() {
  for (const char* file : kWindowFontFiles) {
    const QString path = QDir(kWineFontFolder).filePath(file);
    if (QFileInfo::exists(path)) QFontDatabase::addApplicationFont(path);
  }
}

}  // namespace

void LoadWindowFonts() {
  static std::once_flag once;
  std::call_once(once, LoadFonts);
}

QFont WindowFont(const QString& family, int pixel_height, QFont::StyleHint kind) {
  QFont font(family);
  font.setStyleHint(kind);
  font.setPixelSize(pixel_height);
  return font;
}

}  // namespace kesh
