#include "controls/help_window.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/glyphs.h"

namespace kesh {

namespace {

constexpr const char* kDefaultTitle = "Справка KeshArborix";
constexpr const char* kHelpStyle = "pre { white-space: pre-wrap; }";

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpWindow");
  setWindowTitle(kDefaultTitle);
  setWindowIcon(ProgramIcon());
  resize(600, 520);
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(false);
  // Preformatted lines (the command-line forms) would otherwise run past the window's width.
  browser_->document()->setDefaultStyleSheet(kHelpStyle);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? kDefaultTitle : title);
  });
}

void HelpWindow::OpenAt(const std::string& file, const std::string& topic) {
  const QString path = QString::fromStdString(file);
  const QFileInfo info(path);
  if (info.isFile() && info.isReadable()) {
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setFragment(QString::fromStdString(topic));
    browser_->setSource(url);
  } else {
    browser_->setHtml("<p>Не удалось открыть файл справки:</p><p>" + path.toHtmlEscaped() + "</p>");
    setWindowTitle(kDefaultTitle);
  }
  show();
  raise();
  activateWindow();
}

}  // namespace kesh
