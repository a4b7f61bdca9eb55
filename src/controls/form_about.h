// The About window: the program's icon, name and version, and its authors with their home page
// and mail address as links. Created once, hidden; shown modally any number of times and hidden
// again on each close.
#pragma once

#include <QDialog>

#include "controls/notify_event.h"

namespace kesh {

class TFormAbout : public QDialog {
  Q_OBJECT

 public:
  // The two links open their addresses through the opener.
  explicit TFormAbout(UrlOpener opener, QWidget* parent = nullptr);

  // Shows the window modally, centred over the window it belongs to; returns when it is closed.
  // The main window's About button runs it.
  void ShowModal();

 protected:
  // A window manager may minimise the window despite its hints, which would leave the main window
  // blocked by a window out of sight: minimising closes it instead.
  void changeEvent(QEvent* event) override;

 private:
  void ButtonOkClick();
};

}  // namespace kesh
