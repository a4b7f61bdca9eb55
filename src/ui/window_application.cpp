#include "ui/window_application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "controls/fonts.h"
#include "ui/russian_file_list.h"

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

// What Qt's catalogue leaves English: the kinds of the browse dialogs' file list, and the texts
// taken from the locale (the file types' descriptions); the list's sizes and times are written
// by the dialogs themselves (russian_file_list.h).
void SupplyMissingRussianTexts() {
  QCoreApplication::installTranslator(new FileKindTexts(QCoreApplication::instance()));
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

// The default of every widget that sets no font of its own, Qt's dialogs and menus included.
void UseTheWindowFontEverywhere() { QApplication::setFont(MainWindowFont()); }

}  // namespace

void PrepareWindowApplication() {
  QApplication::setStyle(QStringLiteral("Fusion"));
  LoadWindowFonts();
  UseTheWindowFontEverywhere();
  LoadQtRussianTexts();
  SupplyMissingRussianTexts();
}

}  // namespace kesh
