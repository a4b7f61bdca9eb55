/*
 * Puts Russian into two places of a browse dialog: a translator answers for the file kinds from a
 * fixed table, and a proxy over the dialog's file model rewrites the displayed sizes and times.
 * What neither handles falls through to other translators or to the base model.
 */
#include "ui/russian_file_list.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <cstring>

namespace kesh {

namespace {

// The file list's columns (QFileSystemModel's).
constexpr int kSizeColumn = 1;
constexpr int kTimeColumn = 3;
constexpr qint64 kKibibyte = 1024;

struct Text {
  const char* source;
  const char* russian;
};

// As Qt's catalogue words the same names in its dialog's own context.
constexpr Text kFileKinds[] = {
    {"Folder", "Папка"},        {"File Folder", "Папка с файлами"},
    {"Drive", "Диск"},          {"File", "Файл"},
    {"Shortcut", "Ярлык"},      {"Alias", "Псевдоним"},
    {"Unknown", "Неизвестный"},
};

// "1 байт", "2 байта", "5 байт": Qt's Russian locale data has only the one word "байты".
QString ByteCount(qint64 bytes) {
  // The last digit picks the word unless the tens digit is 1: 22 and 103 take "байта", 12 and 113
  // take "байт".
  const qint64 ones = bytes % 10;
  const qint64 tens = bytes % 100 / 10;
  const char* word = tens != 1 && ones >= 2 && ones <= 4 ? " байта" : " байт";
  return QString::number(bytes) + QString::fromUtf8(word);
}

}  // namespace

QString FileKindTexts::translate(const char* context, const char* source, const char*, int) const {
  if (context == nullptr || source == nullptr ||
      std::strcmp(context, "QAbstractFileIconProvider") != 0)
    return {};
  for (const Text& text : kFileKinds)
    if (std::strcmp(source, text.source) == 0) return QString::fromUtf8(text.russian);
  // A null string tells Qt that this translator has no answer, so the next one is asked.
  return {};
}

QVariant RussianFileList::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || files == nullptr) return QIdentityProxyModel::data(index, role);
  // The file model knows only its own indexes, so the proxy's index is mapped before a size or
  // time is asked for.
  const QModelIndex source = mapToSource(index);
  if (index.column() == kSizeColumn && !files->isDir(source)) {
    const qint64 bytes = files->size(source);
    return bytes < kKibibyte ? ByteCount(bytes) : russian_.formattedDataSize(bytes);
  }
  if (index.column() == kTimeColumn)
    return russian_.toString(files->lastModified(source), QLocale::ShortFormat);
  return QIdentityProxyModel::data(index, role);
}

void UseRussianFileList(QFileDialog& dialog) { dialog.setProxyModel(new RussianFileList(&dialog)); }

}  // namespace kesh
