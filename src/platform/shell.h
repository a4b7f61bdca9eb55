// The desktop's opener: documents with the application associated with their type, addresses
// (web and mail links) with the user's browser or mail program. Programs are started detached,
// with an argument list and no shell in between.
#pragma once

#include <memory>
#include <string>

namespace kesh {

enum class OpenOutcome {
  kOpened,         // the opener was started
  kNotFound,       // the file does not exist
  kNoApplication,  // no application is associated with the file's type, or none could be started
};

class DesktopShell {
 public:
  virtual ~DesktopShell() = default;
  // Tells the failures apart before it starts anything, then starts the opener.
  virtual OpenOutcome OpenFile(const std::string& path) = 0;
  // Opens a web or mail address; false when it is known that nothing opened (no application
  // could be started), true when one was started or the desktop does not tell.
  virtual bool OpenUrl(const std::string& url) = 0;
};

// The desktop's own opener: on Linux MakeXdgShell's, on Windows the shell's (its associations
// asked first, then ShellExecuteExW).
std::unique_ptr<DesktopShell> MakeDesktopShell();

// The opener of the Linux desktops (xdg-mime to tell the type's application, xdg-open to start it).
std::unique_ptr<DesktopShell> MakeXdgShell();

}  // namespace kesh
