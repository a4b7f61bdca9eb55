#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QToolTip>

#include "controls/fonts.h"
#include "controls/glyphs.h"
#include "controls/window_placement.h"
#include "ui/qt_text.h"

namespace kesh {

namespace {

constexpr int kClientWidth = 392;
constexpr int kClientHeight = 373;

Key KeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_F1:
      return Key::kF1;
    case Qt::Key_F2:
      return Key::kF2;
    case Qt::Key_F8:
      return Key::kF8;
    default:
      return Key::kOther;
  }
}

ShiftState ShiftOf(const QKeyEvent& event) {
  ShiftState shift = 0;
  if (event.modifiers() & Qt::ShiftModifier) shift |= kShiftKey;
  if (event.modifiers() & Qt::AltModifier) shift |= kAltKey;
  if (event.modifiers() & Qt::ControlModifier) shift |= kCtrlKey;
  if (QGuiApplication::mouseButtons() != Qt::NoButton) shift |= kMouseButton;
  return shift;
}

}  // namespace

TFormMain::TFormMain(RegistryBackend& store, DesktopShell& shell, WindowEnvironment env,
                     const std::vector<std::string>& arguments, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      messages_(*this, [this] { Refresh(); }),
      view_(*this, [this](const std::string& address) { model_.OpenLink(address); }),
      runner_(*this, [this] { Refresh(); }),
      model_({store, messages_, shell, view_, runner_}, std::move(env)),
      forward_([this](const std::function<void()>& action) { ForwardAction(action); }) {
  LoadWindowFonts();
  setObjectName("FormMain");
  setFont(MainWindowFont());
  QToolTip::setFont(font());  // the hints, too
  setFixedSize(kClientWidth, kClientHeight);
  // A fixed border: the system menu and minimise, no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(ProgramIcon());
  BuildWindow();
  ApplyStyle(*this, style_);
  qApp->installEventFilter(this);  // the window sees every key first
  connect(qApp, &QApplication::focusChanged, this, &TFormMain::FocusChanged);
  model_.FormCreate(arguments);
  view_.CreateAbout();
  Refresh();
}

TFormMain::~TFormMain() {
  // A build still running must end before the model and its build go away.
  model_.FormClose();
  qApp->removeEventFilter(this);
  disconnect(qApp, nullptr, this, nullptr);  // the widgets' destruction moves the focus
}

void TFormMain::ForwardAction(const std::function<void()>& action) {
  action();
  Refresh();
}

void TFormMain::Refresh() {
  if (refreshing_) {
    refresh_again_ = true;
    return;
  }
  refreshing_ = true;
  do {
    refresh_again_ = false;
    for (const std::unique_ptr<Binding>& binding : bindings_) binding->Show();
    const QString caption = ToQt(model_.form().caption);
    if (windowTitle() != caption) setWindowTitle(caption);
  } while (refresh_again_);
  refreshing_ = false;
}

void TFormMain::ShowCentred() {
  if (const QScreen* screen = this->screen()) CentreOn(*this, screen->availableGeometry());
  show();
}

void TFormMain::closeEvent(QCloseEvent* event) {
  ForwardAction([this] { model_.FormClose(); });
  event->accept();
}

Binding* TFormMain::BindingOf(QWidget* widget) const {
  for (; widget != nullptr && widget != this; widget = widget->parentWidget()) {
    const auto found = bound_.find(widget);
    if (found != bound_.end()) return found->second;
  }
  return nullptr;
}

void TFormMain::FocusChanged(QWidget* old_focus, QWidget* new_focus) {
  // The window's own focus moves only between its controls; another window taking the focus
  // (a message box, the help) leaves it where it was.
  if (new_focus == nullptr || new_focus->window() != this) return;
  Binding* entered = BindingOf(new_focus);
  Binding* left =
      old_focus != nullptr && old_focus->window() == this ? BindingOf(old_focus) : nullptr;
  if (entered == left) return;
  ForwardAction([&] {
    model_.SetFocus(entered != nullptr ? &entered->control() : nullptr);
    if (left != nullptr) left->Left();
  });
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return false;
  // A key goes to the focused control first and then on to its parents: it is noted only at the
  // first, also when a message box that it opened has taken the window's focus away meanwhile.
  QWidget* focus = QApplication::focusWidget();
  const bool first = focus != nullptr ? widget == focus : widget == this && event != key_event_;
  if (!first) return false;
  key_event_ = event;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  const Key which = KeyOf(key);
  const ShiftState shift = ShiftOf(key);
  if (event->type() == QEvent::KeyPress) {
    ForwardAction([&] { model_.KeyDown(which, shift); });
  } else if (!key.isAutoRepeat()) {  // a held key repeats its presses, not its release
    ForwardAction([&] { model_.KeyUp(which, shift); });
  }
  return false;  // every key goes on to the focused control as usual
}

}  // namespace kesh
