// The file list of Qt's own browse dialogs in Russian whatever the user's locale, as the rest of
// the program: Qt's Russian catalogue lacks the file kinds that its icon provider names ("Folder"),
// and the list writes sizes and times in the system's locale ("6 bytes", "25 Dec 2026"), which the
// program's language does not change.
#pragma once

#include <QIdentityProxyModel>
#include <QLocale>
#include <QTranslator>

class QFileDialog;

namespace kesh {

// The texts of the context QAbstractFileIconProvider (the kind column's folders, links, drives).
class FileKindTexts : public QTranslator {
  Q_OBJECT

 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                    int n = -1) const override;
};

// The dialog's file list with its size and time columns written in Russian.
class RussianFileList : public QIdentityProxyModel {
  Q_OBJECT

 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  const QLocale russian_{QLocale::Russian, QLocale::Russia};
};

// Gives the dialog (Qt's own, not the desktop's) the Russian file list.
void UseRussianFileList(QFileDialog& dialog);

}  // namespace kesh
