/*
 * Checks the built-in pictures by counting their pixels: that each named glyph has its one size,
 * that its disabled copy keeps the shape but loses the colour, and that an unknown name gives a
 * null icon. Count does the measuring for the glyphs and the program icon alike.
 */
#include "controls/glyphs.h"

#include <gtest/gtest.h>
#include <QImage>

namespace kesh {
namespace {

// Counts the visible pixels of a picture, and those of them that have a colour (not grey).
struct PixelCount {
  int visible = 0;
  int coloured = 0;
};

PixelCount Count(const QPixmap& picture) {
  const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  PixelCount count;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Fully transparent pixels are left out whatever colour they hold, so the counts cover the
      // shape alone.
      if (qAlpha(pixel) == 0) continue;
      ++count.visible;
      // Grey means three equal channels: (200, 200, 200) is not counted, (200, 200, 199) is.
      if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)) ++count.coloured;
    }
  }
  return count;
}

TEST(GlyphsTest, EveryGlyphHasItsSizeAndAGreyedDisabledCopy) {
  struct Case {
    const char* name;
    QSize size;
    bool coloured;
  };
  for (const Case& c :
       {Case{"Arborix", {16, 16}, true}, Case{"Cancel", {16, 16}, true},
        Case{"OpenResult", {16, 16}, true}, Case{"Help", {16, 16}, true},
        Case{"Save", {16, 16}, true}, Case{"Up", {14, 13}, false}, Case{"Down", {14, 13}, false}}) {
    const QIcon icon = Glyph(c.name);
    ASSERT_FALSE(icon.isNull()) << c.name;
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{c.size}) << c.name;
    const QPixmap normal = icon.pixmap(c.size, QIcon::Normal);
    const QPixmap disabled = icon.pixmap(c.size, QIcon::Disabled);
    const PixelCount shown = Count(normal);
    const PixelCount greyed = Count(disabled);
    EXPECT_GT(shown.visible, 10) << c.name;
    EXPECT_EQ(shown.coloured > 0, c.coloured) << c.name;
    // Equal counts mean that greying neither drops pixels nor adds them.
    EXPECT_EQ(greyed.visible, shown.visible) << c.name;
    EXPECT_EQ(greyed.coloured, 0) << c.name;
    // Needed for Up and Down: they have no colour to begin with, so an unchanged copy would pass
    // the check above.
    EXPECT_NE(normal.toImage(), disabled.toImage()) << c.name;
  }
}

TEST(GlyphsTest, UpAndDownAreMirrorImages) {
  const QImage up = Glyph("Up").pixmap(14, 13).toImage();
  const QImage down = Glyph("Down").pixmap(14, 13).toImage();
  // The second argument flips top to bottom; the first leaves left and right alone.
  EXPECT_EQ(up.mirrored(false, true), down);
}

// Names are given without an extension.
TEST(GlyphsTest, UnknownNameGivesANullIcon) { EXPECT_TRUE(Glyph("Arborix.png").isNull()); }

TEST(GlyphsTest, ProgramIconComesInTheSizesOfTheWindowAndTheDesktop) {
  const QIcon icon = ProgramIcon();
  for (int size : {16, 32, 48, 256}) EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
  EXPECT_GT(Count(icon.pixmap(32, 32)).coloured, 100);
}

}  // namespace
}  // namespace kesh
