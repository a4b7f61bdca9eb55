/*
 * Shows a local help page in a QTextBrowser. OpenAt loads the page or an error text, positions a
 * hidden window through Place and brings it to the front. The window title follows the page
 * through the browser's sourceChanged signal.
 */
#include "controls/help_window.h"

#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/glyphs.h"
#include "controls/window_placement.h"

namespace kesh {

namespace {

constexpr const char* kDefaultTitle = "Справка KeshArborix";
constexpr const char* kHelpStyle = "pre { white-space: pre-wrap; }";
constexpr int kWidth = 600;
constexpr int kHeight = 520;

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpWindow");
  setWindowTitle(kDefaultTitle);
  setWindowIcon(ProgramIcon());
  resize(kWidth, kHeight);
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
    // setHtml does not emit sourceChanged, so a title left by an earlier page has to be reset
    // here.
    setWindowTitle(kDefaultTitle);
  }
  // A window already on screen stays where the user put it.
  if (!isVisible()) Place();
  show();
  raise();
  activateWindow();
}

void HelpWindow::Place() {
  const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  const QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  CentreOn(*this, owner != nullptr ? owner->geometry() : area);
  // Runs after the centring, which can push the window past the screen's edge. The owner's frame
  // margins stand in for this window's own, which are not known before it is first shown.
  KeepWithin(*this, area, owner != nullptr ? FrameOf(*owner) : QMargins());
}

}  // namespace kesh
