#include "ui/window_application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "controls/fonts.h"
#include "ui/russian_file_list.h"

namespace kesh {

namespace {

void LoadQtRussianTexts() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_ru"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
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
