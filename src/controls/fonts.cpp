#include "controls/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <array>
#include <mutex>

namespace kesh {

namespace {

constexpr const char* kWineFontFolder = "/usr/share/wine/fonts";
// Not tahomabd.ttf: fonts-wine's Tahoma Bold has the regular outlines (only its small bitmaps are
// bold), and Qt does not embolden a face that calls itself bold. Bold Tahoma is emboldened from
// the regular face instead.
constexpr std::array<const char*, 2> kWindowFontFiles = {"tahoma.ttf", "ms_sans_serif.ttf"};
constexpr const char* kScalableStandIn = "Tahoma";
constexpr int kMainWindowPixelHeight = 11;  // Tahoma 8 pt

void LoadFonts() {
  for (const char* file : kWindowFontFiles) {
    const QString path = QDir(kWineFontFolder).filePath(file);
    if (QFileInfo::exists(path)) QFontDatabase::addApplicationFont(path);
  }
}

bool IsBitmapFace(const QString& family) {
  return QFontDatabase::hasFamily(family) && !QFontDatabase::isScalable(family);
}

bool HasBold(const QString& family) {
  for (const QString& style : QFontDatabase::styles(family))
    if (QFontDatabase::weight(family, style) >= QFont::DemiBold) return true;
  return false;
}

// Qt draws a bitmap face at its one size whatever size is asked. The character height of a
// Windows bitmap face's size (its cell less the internal leading) is its ascent.
bool DrawsHeight(const QString& family, int pixel_height) {
  QFont font(family);
  font.setPixelSize(pixel_height);
  return QFontMetrics(font).ascent() == pixel_height;
}

QString ScalableStandIn() {
  if (QFontDatabase::hasFamily(kScalableStandIn)) return kScalableStandIn;
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace

void LoadWindowFonts() {
  static std::once_flag once;
  std::call_once(once, LoadFonts);
}

QString DrawnFamily(const QString& family, int pixel_height, qreal scale, FontWeights weights) {
  if (!IsBitmapFace(family)) return family;
  const bool draws = scale == 1.0 && DrawsHeight(family, pixel_height) &&
                     (weights == FontWeights::kRegular || HasBold(family));
  return draws ? family : ScalableStandIn();
}

QFont WindowFont(const QString& family, int pixel_height, QFont::StyleHint kind,
                 FontWeights weights) {
  const qreal scale = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
  QFont font(DrawnFamily(family, pixel_height, scale, weights));
  font.setStyleHint(kind);
  font.setPixelSize(pixel_height);
  // Glyphs keep their outlines' widths, as on Linux: Windows' full hinting widens Tahoma's texts
  // past the boxes the window's layout gives them.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

QFont MainWindowFont() { return WindowFont("Tahoma", kMainWindowPixelHeight); }

}  // namespace kesh
