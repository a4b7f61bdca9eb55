// The main window TFormMain on screen: a thin view over the window model.
//
// The window builds its widgets at the places of the window's layout and binds each to its
// control of the model's form (widget_bindings.h). Every user action goes to the model through
// its control or one of its operations, and every time the model may have changed, Refresh shows
// all of its state again. The window sees every key before the focused control and tells the
// model; it tells the model where the keyboard focus is, too. A build runs on a worker thread
// (ThreadBuildRunner); closing the window stops a running build and waits for it.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/shell.h"
#include "settings/registry.h"
#include "ui/qt_message_host.h"
#include "ui/qt_window_view.h"
#include "ui/thread_build_runner.h"
#include "ui/widget_bindings.h"
#include "ui/window_style.h"
#include "window/main_window_model.h"
#include "window/window_environment.h"

class QMenu;

namespace kesh {

class EditComboBox;

class TFormMain : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and runs the model's start-up with the command line's arguments; the
  // About window is created right after. The window is not shown yet.
  TFormMain(RegistryBackend& store, DesktopShell& shell, WindowEnvironment env,
            const std::vector<std::string>& arguments, QWidget* parent = nullptr);
  ~TFormMain() override;

  MainWindowModel& model() { return model_; }
  ThreadBuildRunner& runner() { return runner_; }
  QtWindowView& view() { return view_; }
  // The preset box's popup menu.
  QMenu& settings_menu() const { return *settings_menu_; }

  // Shows the model's whole state on the widgets.
  void Refresh();
  // Shows the window centred on its screen.
  void ShowCentred();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs a user's action on the model, then shows the model's state.
  void ForwardAction(const std::function<void()>& action);
  void FocusChanged(QWidget* old_focus, QWidget* new_focus);
  // The binding of the widget or of the nearest bound widget around it; null for none.
  Binding* BindingOf(QWidget* widget) const;

  // The window's layout (main_window_layout.cpp).
  void BuildWindow();
  // The widgets in the order the Tab key visits them.
  using TabOrder = std::vector<QWidget*>;
  QWidget* BuildBasicPage(QWidget* pages, TabOrder& tab_order);
  QWidget* BuildExtraPage(QWidget* pages, TabOrder& tab_order);
  QWidget* BuildHtmlPage(QWidget* pages, TabOrder& tab_order);
  QWidget* BuildExplorerPage(QWidget* pages, TabOrder& tab_order);
  void BuildBottomRow(TabOrder& tab_order);
  void AttachPresetMenu(EditComboBox& presets);
  struct Maker;
  // Takes the binding into the window's table.
  void Keep(std::unique_ptr<Binding> binding);

  WindowStyle style_;
  QtMessageHost messages_;
  QtWindowView view_;
  ThreadBuildRunner runner_;
  MainWindowModel model_;
  Forward forward_;
  QMenu* settings_menu_ = nullptr;
  std::vector<std::unique_ptr<Binding>> bindings_;
  std::unordered_map<const QWidget*, Binding*> bound_;
  bool refreshing_ = false;
  bool refresh_again_ = false;         // the model changed while it was being shown
  const QEvent* key_event_ = nullptr;  // the key event noted last
};

}  // namespace kesh
