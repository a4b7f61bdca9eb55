// The pictures of the buttons and the program's icon, drawn for this program (resources/).
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace kesh {

// The glyph of a button: "Arborix" (a small folder tree, the build button), "Cancel" (a stop sign,
// the build button while a build runs), "OpenResult" (a sheet of paper with rays), "Help" (a
// question mark over an open book), "Save" (a floppy disk), "Up" and "Down" (triangles, 14 x 13;
// the others are 16 x 16). The icon's disabled mode holds a greyed copy. An unknown name gives a
// null icon.
QIcon Glyph(std::string_view name);

// The program's icon in the sizes 16 to 256: a tree of yellow branch lines with green end points.
QIcon ProgramIcon();

// A greyed copy of a picture, as a disabled button shows it.
QPixmap GreyedCopy(const QPixmap& picture);

}  // namespace kesh
