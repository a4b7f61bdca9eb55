// What the program's windows need of the running Qt application, set up once, right after the
// application is made and before the first window: the Fusion style (the windows' layout is in
// pixels, and the desktop's own style could need more room per control), the window fonts (the
// main window's the default of every other window and dialog), and
// Qt's own texts (standard buttons, file dialogs) in Russian, as the program's own texts are,
// whatever the user's locale. Without Qt's translations (Debian's qt6-translations-l10n) its texts
// stay English.
#pragma once

namespace kesh {

void PrepareWindowApplication();

}  // namespace kesh
