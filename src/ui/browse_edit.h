// A text field with a browse button at its right (a folder field or a file-name field). The
// button asks the chooser for a name; a name chosen there replaces the text like a typed one.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QToolButton;

namespace kesh {

class BrowseEdit : public QWidget {
  Q_OBJECT

 public:
  // Given the field's text, returns the chosen name, or nothing when the dialog was cancelled.
  using Chooser = std::function<std::optional<QString>(QWidget* owner, const QString& current)>;

  BrowseEdit(Chooser chooser, QWidget* parent = nullptr);

  QLineEdit* line() const { return line_; }
  QToolButton* button() const { return button_; }

  // The user typed, or chose a name with the button.
  std::function<void(const QString& text)> on_edited;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Browse();

  Chooser chooser_;
  QLineEdit* line_;
  QToolButton* button_;
};

// The system's folder browser with the prompt, starting at the current folder.
BrowseEdit::Chooser FolderChooser(QString prompt);
// A file-open dialog with the title and a filter of bar-separated pairs ("description|pattern"),
// the first pair selected; any file name may be typed, also one that does not exist yet.
BrowseEdit::Chooser FileChooser(QString title, QString filter);
// The filter in Qt's notation: descriptions separated by ";;", each followed by its patterns.
QStringList QtNameFilters(const QString& filter);

}  // namespace kesh
