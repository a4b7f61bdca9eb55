/*
 * Checks which family a font request ends up with, through QFontInfo for the fonts WindowFont
 * makes and by name for DrawnFamily. The tests that need the two Wine font files skip themselves
 * where either is absent, and load the window fonts before asking for them. The last test asks for
 * a family nobody has installed, so it has no such condition.
 */
#include "controls/fonts.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>

namespace kesh {
namespace {

bool WineFontsInstalled() {
  return QFileInfo::exists("/usr/share/wine/fonts/tahoma.ttf") &&
         QFileInfo::exists("/usr/share/wine/fonts/ms_sans_serif.ttf");
}

TEST(FontsTest, WindowFontsComeFromWineWhenItsFontsAreThere) {
  if (!WineFontsInstalled()) GTEST_SKIP() << "fonts-wine is not installed";
  LoadWindowFonts();
  // The second call checks that loading again leaves both families available.
  LoadWindowFonts();
  EXPECT_EQ(QFontInfo(WindowFont("Tahoma", 11)).family(), "Tahoma");
  EXPECT_EQ(QFontInfo(WindowFont("MS Sans Serif", 11)).family(), "MS Sans Serif");
  const QFont bold = [] {
    QFont font = WindowFont("Tahoma", 11);
    font.setBold(true);
    return font;
  }();
  // QFontInfo describes the font that was matched, so this tests the outcome and not merely the
  // flag set above.
  EXPECT_TRUE(QFontInfo(bold).bold());
}

// MS Sans Serif is a bitmap face with one size that Qt draws (a character height of 11 pixels)
// and no bold.
TEST(FontsTest, ABitmapFaceGivesWayToTahomaWhereItCannotDrawTheSizeTheScaleOrTheBold) {
  if (!WineFontsInstalled()) GTEST_SKIP() << "fonts-wine is not installed";
  LoadWindowFonts();
  struct Case {
    const char* family;
    int height;
    qreal scale;
    FontWeights weights;
    const char* drawn;
  };
  // Only the first row keeps the bitmap face: a height of 11 comes to 16.5 device pixels at scale
  // 1.5 and to 22 at scale 2, neither of which is the one size it has.
  const Case cases[] = {
      {"MS Sans Serif", 11, 1, FontWeights::kRegular, "MS Sans Serif"},
      {"MS Sans Serif", 11, 2, FontWeights::kRegular, "Tahoma"},
      {"MS Sans Serif", 11, 1.5, FontWeights::kRegular, "Tahoma"},
      {"MS Sans Serif", 13, 1, FontWeights::kRegular, "Tahoma"},
      {"MS Sans Serif", 15, 1, FontWeights::kRegular, "Tahoma"},
      {"MS Sans Serif", 11, 1, FontWeights::kRegularAndBold, "Tahoma"},
      {"Tahoma", 11, 2, FontWeights::kRegularAndBold, "Tahoma"},
      // A family that is not installed is left to the desktop's fonts of its kind.
      {"No Such Family KeshArborix", 21, 2, FontWeights::kRegular, "No Such Family KeshArborix"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawnFamily(c.family, c.height, c.scale, c.weights), c.drawn)
        << c.family << " " << c.height << " px at " << c.scale;
  }
}

TEST(FontsTest, AMissingFamilyFallsBackToADesktopFontOfTheSameHeight) {
  const QFontInfo info(WindowFont("No Such Family KeshArborix", 11));
  EXPECT_NE(info.family(), "No Such Family KeshArborix");
  EXPECT_FALSE(info.family().isEmpty());
  EXPECT_EQ(info.pixelSize(), 11);
}

}  // namespace
}  // namespace kesh
