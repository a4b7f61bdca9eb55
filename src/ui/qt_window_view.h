// The help and About windows that the window model asks for.
#pragma once

#include <QWidget>
#include <string>

#include "controls/notify_event.h"
#include "window/window_view.h"

namespace kesh {

class HelpWindow;
class TFormAbout;

class QtWindowView : public WindowView {
 public:
  // The windows belong to owner; the About window's links open through opener.
  QtWindowView(QWidget& owner, UrlOpener opener) : owner_(owner), opener_(std::move(opener)) {}

  // Creates the About window, hidden; the program does so right after the main window.
  void CreateAbout();

  void ShowHelp(const std::string& file, const std::string& topic) override;
  void ShowAbout() override;

  // The help window once help has been shown, else null.
  HelpWindow* help() const { return help_; }
  TFormAbout* about() const { return about_; }

 private:
  QWidget& owner_;
  UrlOpener opener_;
  HelpWindow* help_ = nullptr;   // owned by owner_
  TFormAbout* about_ = nullptr;  // owned by owner_
};

}  // namespace kesh
