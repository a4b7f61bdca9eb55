// The desktop's opener through xdg-utils. xdg-open itself cannot tell a missing file from a type
// without an application except by its exit status, which comes only after it has tried every
// browser it knows and, on success, often not before the application exits; so the two failures
// are told apart here first, and xdg-open is started detached only when an application exists.
#include <sys/stat.h>

#include <chrono>
#include <string_view>

#include "platform/linux/child_process.h"
#include "platform/program_paths.h"
#include "platform/shell.h"

namespace kesh {
namespace {

// xdg-mime may ask the desktop's own tools, which can be slow to start; past this it counts as no
// answer.
constexpr std::chrono::seconds kQueryTimeout{10};

// The path as the opener must see it: absolute, so that neither a leading "-" nor a "name:" at
// the start can pass for an option or an address.
std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return CurrentFolder() + "/" + path;
}

// The first word of the first line of a query's answer, without parameters after ";"
// ("text/plain; charset=utf-8" gives "text/plain").
std::string AnswerWord(std::string_view answer) {
  const size_t start = answer.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  answer.remove_prefix(start);
  return std::string(answer.substr(0, answer.find_first_of(" \t\r\n;")));
}

// The answer of "xdg-mime query <what> <subject>", empty when there is none.
std::string QueryXdgMime(const char* what, const std::string& subject) {
  const std::optional<std::string> answer =
      CaptureOutput({"xdg-mime", "query", what, subject}, kQueryTimeout);
  return answer ? AnswerWord(*answer) : std::string();
}

bool HasApplication(const std::string& file) {
  const std::string type = QueryXdgMime("filetype", file);
  return !type.empty() && !QueryXdgMime("default", type).empty();
}

class XdgShell final : public DesktopShell {
 public:
  OpenOutcome OpenFile(const std::string& path) override {
    const std::string file = AbsolutePath(path);
    struct stat status;
    if (path.empty() || ::stat(file.c_str(), &status) != 0) return OpenOutcome::kNotFound;
    if (!HasApplication(file)) return OpenOutcome::kNoApplication;
    return StartDetached({"xdg-open", file}) ? OpenOutcome::kOpened : OpenOutcome::kNoApplication;
  }

  void OpenUrl(const std::string& url) override { StartDetached({"xdg-open", url}); }
};

}  // namespace

std::unique_ptr<DesktopShell> MakeXdgShell() { return std::make_unique<XdgShell>(); }

std::unique_ptr<DesktopShell> MakeDesktopShell() { return MakeXdgShell(); }

}  // namespace kesh
