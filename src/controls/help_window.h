// A small window that shows the help page, opened at a topic: an anchor of the page.
#pragma once

#include <QWidget>
#include <string>

class QTextBrowser;

namespace kesh {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the file scrolled to the topic and brings the window to the front. A file that cannot
  // be read is reported in the window itself. A window that was hidden comes up centred over the
  // window it belongs to and kept within that window's screen.
  void OpenAt(const std::string& file, const std::string& topic);

  QTextBrowser* Browser() const { return browser_; }

 private:
  void Place();

  QTextBrowser* browser_;
};

}  // namespace kesh
