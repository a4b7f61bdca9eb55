// The fonts of the windows. The main window is drawn in Tahoma, the About window in MS Sans Serif;
// Debian's fonts-wine ships both outside the desktop's font path, so they are loaded from there as
// the program's own fonts. Where they are missing the desktop's sans font takes their place.
//
// MS Sans Serif is a bitmap face: Qt draws it at one size only, has no bold for it, and on a
// screen of more device pixels per pixel spreads its small glyphs apart instead of scaling them.
// Where such a face cannot draw what is asked, a scalable face of the same design and metrics
// (Tahoma) draws it instead, so every text is legible at every size and scale.
#pragma once

#include <QFont>
#include <QString>

namespace kesh {

// Loads Tahoma and MS Sans Serif from /usr/share/wine/fonts, those of them that are there, as
// application fonts. Later calls do nothing.
void LoadWindowFonts();

// Whether a text in the font is only ever drawn regular or also bold (a caption that turns bold
// under the pointer).
enum class FontWeights { kRegular, kRegularAndBold };

// The face that draws the family at the character height (in pixels) on a screen of the scale
// (device pixels per pixel): the family itself, unless it is a bitmap face that cannot draw that
// height at that scale (or cannot draw bold when bold is asked for); then Tahoma, or the desktop's
// sans font without it.
QString DrawnFamily(const QString& family, int pixel_height, qreal scale, FontWeights weights);

// A font of the family as DrawnFamily gives it for the application's screens, else of the
// desktop's fonts of that kind (sans serif unless told otherwise), with the given character
// height in pixels: the windows' layout is in pixels and is scaled only as a whole, with the
// screen's device pixels per pixel.
QFont WindowFont(const QString& family, int pixel_height, QFont::StyleHint kind = QFont::SansSerif,
                 FontWeights weights = FontWeights::kRegular);

// The main window's font, Tahoma 8 point (character height 11 pixels), which the program's other
// boxes and windows share (message boxes, browse dialogs, menus, help).
QFont MainWindowFont();

}  // namespace kesh
