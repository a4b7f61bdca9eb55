// The desktop's opener through xdg-utils. xdg-open itself cannot tell a missing file from a type
// without an application except by its exit status, which comes only after it has tried every
// browser it knows and, on success, often not before the application exits; so the two failures
// are told apart here first, with the application's desktop entry checked (its program, and a
// terminal for a terminal application), and xdg-open is started detached only when the
// application can run. It is watched for a moment all the same, so that a launch that fails at
// once is reported too.
#include <sys/stat.h>

#include <chrono>
#include <string_view>

#include "platform/linux/child_process.h"
#include "platform/linux/desktop_entry.h"
#include "platform/program_paths.h"
#include "platform/shell.h"

namespace kesh {
namespace {

// xdg-mime may ask the desktop's own tools, which can be slow to start; past this it counts as no
// answer.
constexpr std::chrono::seconds kQueryTimeout{10};
// An opener that fails ends within this time (xdg-open finding no terminal or no browser, an
// application that exits with a failure at once); one that runs on past it counts as started.
constexpr std::chrono::milliseconds kOpenerWatch{700};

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

// The desktop entry of the type's application, empty when there is none.
std::string DefaultApplication(const std::string& type) {
  return type.empty() ? std::string() : QueryXdgMime("default", type);
}

// "x-scheme-handler/https" for "https://...", empty for an address without a scheme.
std::string SchemeType(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  return "x-scheme-handler/" + url.substr(0, colon);
}

// Starts the opener and watches it for a failure at once.
bool StartOpener(const std::string& target) {
  return StartDetached({"xdg-open", target}, kOpenerWatch);
}

class XdgShell final : public DesktopShell {
 public:
  OpenOutcome OpenFile(const std::string& path) override {
    const std::string file = AbsolutePath(path);
    struct stat status;
    if (path.empty() || ::stat(file.c_str(), &status) != 0) return OpenOutcome::kNotFound;
    const std::string application = DefaultApplication(QueryXdgMime("filetype", file));
    if (application.empty() || !DesktopEntryCanRun(application)) return OpenOutcome::kNoApplication;
    return StartOpener(file) ? OpenOutcome::kOpened : OpenOutcome::kNoApplication;
  }

  bool OpenUrl(const std::string& url) override {
    // Without an application for the scheme, xdg-open tries the browsers it knows.
    const std::string application = DefaultApplication(SchemeType(url));
    if (!application.empty() && !DesktopEntryCanRun(application)) return false;
    return StartOpener(url);
  }
};

}  // namespace

std::unique_ptr<DesktopShell> MakeXdgShell() { return std::make_unique<XdgShell>(); }

std::unique_ptr<DesktopShell> MakeDesktopShell() { return MakeXdgShell(); }

}  // namespace kesh
