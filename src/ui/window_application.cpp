#include "ui/window_application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "controls/fonts.h"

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

// The default of every widget that sets no font of its own, Qt's dialogs and menus included.
void UseTheWindowFontEverywhere() { QApplication::setFont(MainWindowFont()); }

}  // namespace

void PrepareWindowApplication() {
  QApplication::setStyle(QStringLiteral("Fusion"));
  LoadWindowFonts();
  UseTheWindowFontEverywhere();
  LoadQtRussianTexts();
}

}  // namespace kesh
