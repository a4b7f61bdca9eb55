// The texts of the files that make the desktop's file managers offer KeshArborix on a folder,
// each starting the given program with the chosen folder's absolute path as its first argument.
#pragma once

#include <string>
#include <string_view>

namespace kesh {

// The menu text of the action in every file manager.
inline constexpr std::string_view kFolderActionLabel = "KeshArborix";

// How the reader of an Exec key takes a percent sign inside a quoted argument: as the start of a
// field code, so that a plain one is written "%%" (GLib, libfm, Nemo), or as it is (KIO, which
// expands field codes outside quotes only and would keep "%%" doubled).
enum class QuotedPercent { kDoubled, kAsIs };

// The text as one double-quoted argument of a desktop entry's Exec key, written with the key
// file's escapes ("\\" for a backslash) and its percent signs as the reader takes them.
std::string DesktopExecArgument(std::string_view text, QuotedPercent percent);
// The text as one word for a POSIX shell, in single quotes.
std::string ShellQuoted(std::string_view text);
// The text as XML character data.
std::string XmlEscaped(std::string_view text);

// Dolphin's service menu, top-level on folders; it must be executable.
std::string DolphinServiceMenu(std::string_view program);
// Nemo's action for one selected folder.
std::string NemoAction(std::string_view program);
// The file-manager action read by PCManFM, PCManFM-Qt and the actions extensions of Caja and
// Nautilus, for one selected folder.
std::string FileManagerAction(std::string_view program);
// The script for the Scripts menu of Nautilus and Caja; it must be executable.
std::string ScriptsMenuScript(std::string_view program);
// Thunar's <action> element for folders, from "<action>" to "</action>".
std::string ThunarAction(std::string_view program);

}  // namespace kesh
