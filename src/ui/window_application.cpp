#include "ui/window_application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "controls/fonts.h"

namespace kesh {

namespace {

// Qt's own texts (the buttons of message boxes, the file dialog) in Russian: from Qt's folder of
// translations, or from the folder "translations" beside the program, where the Windows program
// carries them.
void LoadQtRussianTexts() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  for (const QString& folder :
       {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
    if (translator->load(QStringLiteral("qtbase_ru"), folder)) {
      QCoreApplication::installTranslator(translator);
      return;
    }
  }
  delete translator;
}

}  // namespace

void PrepareWindowApplication() {
  QApplication::setStyle(QStringLiteral("Fusion"));
  LoadWindowFonts();
  LoadQtRussianTexts();
}

}  // namespace kesh
