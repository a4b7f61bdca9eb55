/*
 * Puts a text line and a browse button in one widget and supplies the choosers such a button can
 * open. A click passes the window and the line's text to chooser_; an answer that differs goes
 * into the line and to on_edited. FolderChooser and FileChooser make such functions, each running
 * a modal Qt dialog that starts from the present text.
 */
#include "ui/browse_edit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QToolButton>

#include "ui/russian_file_list.h"

namespace kesh {

namespace {

// Qt's own dialog, which speaks the program's language; the desktop's speaks the user's.
constexpr QFileDialog::Option kQtDialog = QFileDialog::DontUseNativeDialog;

// The folder a dialog opens in: that of the field's name, when there is one.
QString StartFolder(const QString& current) {
  if (current.trimmed().isEmpty()) return QString();
  const QFileInfo info(current);
  // A name that is no existing folder gives its parent: "/a/b.txt" opens in "/a".
  return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

}  // namespace

BrowseEdit::BrowseEdit(Chooser chooser, QWidget* parent)
    : QWidget(parent), chooser_(std::move(chooser)) {
  line_ = new QLineEdit(this);
  button_ = new QToolButton(this);
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setIconSize(QSize(14, 14));
  button_->setAutoRaise(false);
  // textEdited comes from the user's editing alone, not from setText, so Browse calls on_edited
  // itself.
  connect(line_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (on_edited) on_edited(text);
  });
  connect(button_, &QToolButton::clicked, this, &BrowseEdit::Browse);
}

void BrowseEdit::resizeEvent(QResizeEvent*) {
  // The button is a square at the right edge: at 300 by 24 the line is 276 wide.
  const int side = height();
  line_->setGeometry(0, 0, width() - side, height());
  button_->setGeometry(width() - side, 0, side, side);
}

void BrowseEdit::Browse() {
  const std::optional<QString> chosen = chooser_(window(), line_->text());
  if (!chosen || *chosen == line_->text()) return;
  line_->setText(*chosen);
  if (on_edited) on_edited(*chosen);
}

// Qt's dialogs name their choices with "/"; the fields take them in the system's own form ("\" on
// Windows).
BrowseEdit::Chooser FolderChooser(QString prompt) {
  // prompt is captured by copy, since the returned function runs after this one has returned.
  return [prompt](QWidget* owner, const QString& current) -> std::optional<QString> {
    QFileDialog dialog(owner, prompt, StartFolder(current));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | kQtDialog);
    UseRussianFileList(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
  };
}

// Takes pairs of description and patterns: "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log)"
// and "All (*)". A last part without a partner is dropped.
QStringList QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // "*.*" names every file, also one without a dot.
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    if (patterns == QStringLiteral("*.*")) patterns = QStringLiteral("*");
    filters << parts[i] + QStringLiteral(" (") + patterns + u')';
  }
  return filters;
}

BrowseEdit::Chooser FileChooser(QString title, QString filter) {
  return [title, filter](QWidget* owner, const QString& current) -> std::optional<QString> {
    QFileDialog dialog(owner, title, StartFolder(current));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts the typed name of a file that does not exist.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOptions(QFileDialog::HideNameFilterDetails | kQtDialog);  // descriptions as written
    dialog.setNameFilters(QtNameFilters(filter));
    UseRussianFileList(dialog);
    if (!current.trimmed().isEmpty()) dialog.selectFile(QFileInfo(current).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
  };
}

}  // namespace kesh
