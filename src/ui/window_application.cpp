#include "ui/window_application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "controls/fonts.h"

namespace kesh {

bool LoadQtRussianTexts() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

void PrepareWindowApplication() {
  QApplication::setStyle(QStringLiteral("Fusion"));
  LoadWindowFonts();
  LoadQtRussianTexts();
}

}  // namespace kesh
