// Draws the button glyphs and the program icon into PNG files under the given resources folder.
// The pictures are kept in the repository; tools/draw-glyphs runs this program when one of them
// is redrawn. The greyed look of a disabled button is made by the program itself at run time.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

const QColor kEdge(0x40, 0x40, 0x40);
const QColor kFolderFill(0xff, 0xd2, 0x4d);
const QColor kFolderEdge(0x9a, 0x72, 0x00);
const QColor kPaperEdge(0x60, 0x60, 0x60);
const QColor kTextLine(0x9a, 0xa5, 0xb1);
const QColor kRay(0xf0, 0xa0, 0x00);
const QColor kStopFill(0xd7, 0x26, 0x1e);
const QColor kStopEdge(0x7a, 0x0f, 0x0a);
const QColor kBookCover(0xb0, 0x3a, 0x2e);
const QColor kQuestion(0x1f, 0x4e, 0x9a);
const QColor kDiskBody(0x2b, 0x4c, 0x7e);
const QColor kDiskEdge(0x16, 0x28, 0x4a);
const QColor kShutter(0xc8, 0xcd, 0xd3);
const QColor kBranch(0xff, 0xe0, 0x00);
const QColor kBranchEdge(0x80, 0x60, 0x00);
const QColor kLeaf(0x33, 0xcc, 0x33);
const QColor kLeafEdge(0x00, 0x66, 0x00);

QImage Canvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

void WritePng(const QImage& image, const QString& path) {
  if (image.save(path, "PNG")) return;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  std::exit(1);
}

// A rectangle of whole pixels: a one-pixel edge around a filled inside.
void Box(QPainter& p, const QRect& rect, const QColor& fill, const QColor& edge) {
  p.fillRect(rect, edge);
  p.fillRect(rect.adjusted(1, 1, -1, -1), fill);
}

// A folder of whole pixels: a tab over the left half of a box.
void Folder(QPainter& p, int x, int y, int width, int height) {
  p.fillRect(x + 1, y, 3, 1, kFolderEdge);
  p.fillRect(x, y + 1, 5, 1, kFolderEdge);
  p.fillRect(x + 1, y + 1, 3, 1, kFolderFill);
  Box(p, QRect(x, y + 2, width, height - 2), kFolderFill, kFolderEdge);
}

// Pixels given as rows of text: each character names a colour of the palette, any other one
// leaves its pixel as it is.
using Palette = std::initializer_list<std::pair<char, QColor>>;
void Pixels(QPainter& p, int x, int y, Palette palette, std::initializer_list<const char*> rows) {
  for (const char* row : rows) {
    for (int column = 0; row[column] != '\0'; ++column)
      for (const auto& [key, colour] : palette)
        if (row[column] == key) p.fillRect(x + column, y, 1, 1, colour);
    ++y;
  }
}

// A small folder tree: a folder with two folders hanging from its branch line.
QImage Arborix() {
  QImage image = Canvas(16, 16);
  QPainter p(&image);
  Folder(p, 0, 0, 8, 6);
  p.fillRect(3, 6, 1, 9, kEdge);
  p.fillRect(4, 9, 3, 1, kEdge);
  p.fillRect(4, 14, 3, 1, kEdge);
  Folder(p, 7, 6, 8, 5);
  Folder(p, 7, 11, 8, 5);
  return image;
}

// A stop sign: a red octagon crossed by a white bar.
QImage Cancel() {
  QImage image = Canvas(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPolygonF octagon(
      {{5, 0.5}, {11, 0.5}, {15.5, 5}, {15.5, 11}, {11, 15.5}, {5, 15.5}, {0.5, 11}, {0.5, 5}});
  p.setPen(QPen(kStopEdge, 1));
  p.setBrush(kStopFill);
  p.drawPolygon(octagon);
  p.fillRect(3, 7, 10, 2, Qt::white);
  return image;
}

// A sheet of paper with a folded corner and lines of text, rays shining from its left.
QImage OpenResult() {
  QImage image = Canvas(16, 16);
  QPainter p(&image);
  p.fillRect(5, 3, 9, 13, kPaperEdge);
  p.fillRect(6, 4, 7, 11, Qt::white);
  // The folded corner.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(11, 3, 3, 1, Qt::transparent);
  p.fillRect(12, 4, 2, 1, Qt::transparent);
  p.fillRect(13, 5, 1, 1, Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  Pixels(p, 10, 3, {{'#', kPaperEdge}}, {"#", "##", "#.#", "####"});
  for (int y : {8, 10, 12}) p.fillRect(7, y, 5, 1, kTextLine);
  // The rays.
  p.fillRect(8, 0, 1, 2, kRay);
  Pixels(p, 1, 1, {{'#', kRay}}, {"#", ".#", "..#"});
  p.fillRect(0, 7, 4, 1, kRay);
  Pixels(p, 1, 11, {{'#', kRay}}, {"..#", ".#", "#"});
  return image;
}

// A question mark over an open book.
QImage Help() {
  QImage image = Canvas(16, 16);
  QPainter p(&image);
  Pixels(
      p, 5, 0, {{'#', kQuestion}},
      {".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..", "..##.."});
  Pixels(p, 0, 10, {{'e', kPaperEdge}, {'w', Qt::white}, {'c', kBookCover}},
         {".eeeee....eeeee.",  //
          "ewwwwweeeewwwwwe",  //
          "ewwwwwwccwwwwwwe",  //
          "cwwwwwwccwwwwwwc",  //
          "cwwwwwwccwwwwwwc",  //
          "cccccccccccccccc"});
  return image;
}

// A floppy disk: the shutter at the top, the label at the bottom.
QImage Floppy() {
  QImage image = Canvas(16, 16);
  QPainter p(&image);
  Box(p, QRect(1, 1, 14, 14), kDiskBody, kDiskEdge);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(14, 1, 1, 1, Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.fillRect(13, 2, 1, 1, kDiskEdge);
  Box(p, QRect(4, 1, 8, 5), kShutter, kDiskEdge);
  p.fillRect(9, 2, 2, 3, kDiskBody);
  Box(p, QRect(3, 8, 10, 7), Qt::white, kDiskEdge);
  p.fillRect(5, 10, 6, 1, kTextLine);
  p.fillRect(5, 12, 6, 1, kTextLine);
  return image;
}

// A black triangle on a 14 x 13 glyph, pointing up or down.
QImage Triangle(bool up) {
  QImage image = Canvas(14, 13);
  QPainter p(&image);
  for (int row = 0; row < 5; ++row) {
    const int y = up ? 4 + row : 8 - row;
    p.fillRect(6 - row, y, 2 * row + 2, 1, Qt::black);
  }
  return image;
}

// The program icon: a tree of yellow branch lines with green end points, drawn on a 32 x 32 grid
// and scaled to the size asked for.
QImage ProgramIcon(int size) {
  QImage image = Canvas(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  QPainterPath branches;
  branches.moveTo(16, 30);
  branches.lineTo(16, 5);
  branches.moveTo(16, 21);
  branches.lineTo(9, 15);
  branches.lineTo(3.5, 10);
  branches.moveTo(9, 15);
  branches.lineTo(8.5, 6);
  branches.moveTo(16, 21);
  branches.lineTo(23, 15);
  branches.lineTo(28.5, 10);
  branches.moveTo(23, 15);
  branches.lineTo(23.5, 6);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kBranchEdge, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(branches);
  p.setPen(QPen(kBranch, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(branches);
  p.setPen(QPen(kLeafEdge, 1));
  p.setBrush(kLeaf);
  for (const QPointF end :
       {QPointF(3.5, 10), QPointF(8.5, 5), QPointF(16, 3.5), QPointF(23.5, 5), QPointF(28.5, 10)})
    p.drawEllipse(end, 2.75, 2.75);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_glyphs RESOURCES_FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  WritePng(Arborix(), folder + "/glyphs/Arborix.png");
  WritePng(Cancel(), folder + "/glyphs/Cancel.png");
  WritePng(OpenResult(), folder + "/glyphs/OpenResult.png");
  WritePng(Help(), folder + "/glyphs/Help.png");
  WritePng(Floppy(), folder + "/glyphs/Save.png");
  WritePng(Triangle(true), folder + "/glyphs/Up.png");
  WritePng(Triangle(false), folder + "/glyphs/Down.png");
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    WritePng(ProgramIcon(size), folder + QString("/icons/kesharborix-%1.png").arg(size));
  return 0;
}
