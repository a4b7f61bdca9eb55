/*
 * Each window is made on first need and reused afterwards; ShowAbout goes through CreateAbout, so
 * it works whether or not that ran earlier.
 */
#include "ui/qt_window_view.h"

#include "controls/form_about.h"
#include "controls/help_window.h"

namespace kesh {

void QtWindowView::CreateAbout() {
  if (about_ == nullptr) about_ = new TFormAbout(opener_, &owner_);
}

void QtWindowView::ShowHelp(const std::string& file, const std::string& topic) {
  if (help_ == nullptr) help_ = new HelpWindow(&owner_);
  help_->OpenAt(file, topic);
}

void QtWindowView::ShowAbout() {
  CreateAbout();
  about_->ShowModal();
}

}  // namespace kesh
