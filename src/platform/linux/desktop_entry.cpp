/*
 * Predicts whether a launcher could start an entry, without starting anything. The entry's file is
 * looked up in the user's data folder and then the system ones, three of its keys are read, and
 * FindProgram checks the programs they lead to. Only an entry that was found can be refused. No
 * result is kept here, so each call looks at the disk again.
 */
#include "platform/linux/desktop_entry.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/linux/child_process.h"
#include "platform/linux/xdg_base_dirs.h"

namespace kesh {
namespace {

// The terminals that the desktops' launchers run a terminal application in, when $TERMINAL
// names none: xdg-open's, then those GLib and the desktops try.
constexpr const char* kTerminals[] = {"x-terminal-emulator",
                                      "xdg-terminal-exec",
                                      "gnome-terminal",
                                      "konsole",
                                      "xfce4-terminal",
                                      "mate-terminal",
                                      "lxterminal",
                                      "qterminal",
                                      "tilix",
                                      "terminator",
                                      "kitty",
                                      "alacritty",
                                      "foot",
                                      "urxvt",
                                      "rxvt",
                                      "xterm"};

struct Entry {
  std::string exec;
  std::string try_exec;
  bool terminal = false;
};

// The keys that matter of the entry's main group, or nothing when the file cannot be read.
std::optional<Entry> ReadEntry(const std::string& path) {
  struct stat status;
  // A folder could otherwise open as a stream and pass for an empty entry, and a FIFO without a
  // writer would block the open.
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  std::ifstream file(path);
  if (!file) return std::nullopt;
  Entry entry;
  bool in_main_group = false;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with('[')) {
      // Other groups, such as those of an entry's actions, can have an Exec of their own, which
      // must not replace the main one.
      in_main_group = line == "[Desktop Entry]";
      continue;
    }
    if (!in_main_group) continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // Key and value are views into line, valid until the next getline; the assignments below copy
    // them. "Exec = viewer %f" gives the key "Exec" and the value "viewer %f".
    std::string_view key(line.data(), equals);
    while (key.ends_with(' ')) key.remove_suffix(1);
    std::string_view value(line);
    value.remove_prefix(equals + 1);
    while (value.starts_with(' ')) value.remove_prefix(1);
    if (key == "Exec") entry.exec = value;
    if (key == "TryExec") entry.try_exec = value;
    if (key == "Terminal") entry.terminal = value == "true";
  }
  return entry;
}

// The program of an Exec line: its first word, which may be quoted.
std::string ExecProgram(std::string_view exec) {
  while (exec.starts_with(' ')) exec.remove_prefix(1);
  if (exec.starts_with('"')) {
    std::string program;
    for (size_t i = 1; i < exec.size() && exec[i] != '"'; ++i) {
      // A backslash makes the next character literal, so an escaped quote does not end the
      // program's name. The index stays in range when the backslash is the last character.
      if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
      program.push_back(exec[i]);
    }
    return program;
  }
  return std::string(exec.substr(0, exec.find(' ')));
}

// The places of the id's file: the id itself, then with its leading dashes read as folders.
std::vector<std::string> IdPaths(const std::string& id) {
  std::vector<std::string> paths = {id};
  std::string path = id;
  // Slashes set in earlier turns stay: "kde4-a-b.desktop" is followed by "kde4/a-b.desktop" and
  // "kde4/a/b.desktop".
  for (size_t dash = path.find('-'); dash != std::string::npos; dash = path.find('-', dash + 1)) {
    path[dash] = '/';
    paths.push_back(path);
  }
  return paths;
}

std::optional<Entry> FindEntry(const std::string& id) {
  std::vector<std::string> folders = {XdgDataHome()};
  for (std::string& folder : XdgDataDirs()) folders.push_back(std::move(folder));
  // The folder order outweighs the spelling: all paths of the id are tried in one folder before
  // the next, and the first readable file wins.
  for (const std::string& folder : folders) {
    for (const std::string& path : IdPaths(id)) {
      if (std::optional<Entry> entry = ReadEntry(folder + "/applications/" + path)) return entry;
    }
  }
  return std::nullopt;
}

bool HasTerminal() {
  const char* named = std::getenv("TERMINAL");
  // TERMINAL may carry arguments, so only its first word is looked up. A value that leads to no
  // program does not settle the answer; the list is tried next.
  if (named != nullptr && *named != '\0' && FindProgram(ExecProgram(named))) return true;
  for (const char* terminal : kTerminals)
    if (FindProgram(terminal)) return true;
  return false;
}

}  // namespace

bool DesktopEntryCanRun(const std::string& id) {
  // A slash could lead the lookup out of the applications folders, so such an id is not looked up
  // and counts as runnable.
  if (id.empty() || id.find('/') != std::string::npos) return true;
  const std::optional<Entry> entry = FindEntry(id);
  if (!entry) return true;
  // TryExec is looked up whole, spaces included, while Exec is a command line from which the
  // program must be taken first.
  if (!entry->try_exec.empty() && !FindProgram(entry->try_exec)) return false;
  const std::string program = ExecProgram(entry->exec);
  if (program.empty() || !FindProgram(program)) return false;
  return !entry->terminal || HasTerminal();
}

}  // namespace kesh
