// What the window model asks of the view that shows it, beyond the message boxes.
#pragma once

#include <string>

namespace kesh {

class WindowView {
 public:
  virtual ~WindowView() = default;
  // Shows the help file opened at a topic.
  virtual void ShowHelp(const std::string& file, const std::string& topic) = 0;
  // Shows the About window modally; returns when it is closed.
  virtual void ShowAbout() = 0;
};

}  // namespace kesh
