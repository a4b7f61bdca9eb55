#include "controls/fonts.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>

namespace kesh {
namespace {

TEST(FontsTest, WindowFontsComeFromWineWhenItsFontsAreThere) {
  if (!QFileInfo::exists("/usr/share/wine/fonts/tahoma.ttf") ||
      !QFileInfo::exists("/usr/share/wine/fonts/ms_sans_serif.ttf"))
    GTEST_SKIP() << "fonts-wine is not installed";
  LoadWindowFonts();
  LoadWindowFonts();
  EXPECT_EQ(QFontInfo(WindowFont("Tahoma", 11)).family(), "Tahoma");
  EXPECT_EQ(QFontInfo(WindowFont("MS Sans Serif", 11)).family(), "MS Sans Serif");
  const QFont bold = [] {
    QFont font = WindowFont("Tahoma", 11);
    font.setBold(true);
    return font;
  }();
  EXPECT_TRUE(QFontInfo(bold).bold());
}

TEST(FontsTest, AMissingFamilyFallsBackToADesktopFontOfTheSameHeight) {
  const QFontInfo info(WindowFont("No Such Family KeshArborix", 11));
  EXPECT_NE(info.family(), "No Such Family KeshArborix");
  EXPECT_FALSE(info.family().isEmpty());
  EXPECT_EQ(info.pixelSize(), 11);
}

}  // namespace
}  // namespace kesh
