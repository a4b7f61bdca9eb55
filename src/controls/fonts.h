// The fonts of the windows. The main window is drawn in Tahoma, the About window in MS Sans Serif;
// Debian's fonts-wine ships both outside the desktop's font path, so they are loaded from there as
// the program's own fonts. Where they are missing the desktop's sans font takes their place.
#pragma once

#include <QFont>
#include <QString>

namespace kesh {

// Loads Tahoma, Tahoma Bold and MS Sans Serif from /usr/share/wine/fonts, those of them that are
// there, as application fonts. Later calls do nothing.
void LoadWindowFonts();

// A font of the family when it is there, else of the desktop's fonts of that kind (sans serif
// unless told otherwise), with the given character height in pixels: the windows' layout is in
// pixels and is not scaled with the screen's resolution.
QFont WindowFont(const QString& family, int pixel_height, QFont::StyleHint kind = QFont::SansSerif);

}  // namespace kesh
