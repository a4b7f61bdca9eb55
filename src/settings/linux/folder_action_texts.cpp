/*
 * Builds the texts that the installer of the folder action writes, one function for each kind of
 * file-manager entry. Each builder wraps the program path with the quoting its reader will undo:
 * DesktopExecArgument for Exec keys, ShellQuoted for the script, and shell quoting, percent
 * doubling and XML escaping in turn for Thunar. The functions keep no state and touch no files, so
 * the same path gives the same text again.
 */
#include "settings/linux/folder_action_texts.h"

#include "settings/linux/thunar_actions.h"

namespace kesh {
namespace {

// Thunar replaces its field codes ("%f") anywhere in the command, so a percent sign of the
// program's path is doubled.
std::string PercentDoubled(std::string_view text) {
  std::string doubled;
  for (const char c : text) {
    doubled += c;
    if (c == '%') doubled += '%';
  }
  return doubled;
}

}  // namespace

// Each special character is escaped for both readers at once. In /a$b the dollar sign is written
// as \\$; the key file reader turns that into \$, and the Exec unquoting into $. A backslash
// becomes four, which the first reader halves to two and the second to one. Line breaks, tabs and
// carriage returns need the key file's escape only.
std::string DesktopExecArgument(std::string_view text, QuotedPercent percent) {
  // Two layers: inside the double quotes '"', '`', '$' and '\' take a backslash; then the key
  // file doubles every backslash and writes control characters as escapes.
  std::string argument = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
      case '`':
      case '$':
        argument += "\\\\";
        argument += c;
        break;
      case '\\':
        argument += "\\\\\\\\";
        break;
      case '%':
        argument += percent == QuotedPercent::kDoubled ? "%%" : "%";
        break;
      case '\n':
        argument += "\\n";
        break;
      case '\t':
        argument += "\\t";
        break;
      case '\r':
        argument += "\\r";
        break;
      default:
        argument += c;
    }
  }
  return argument + "\"";
}

// Nothing is special between single quotes except the quote itself, so each one closes the word,
// adds an escaped quote and opens the word again: it's becomes 'it'\''s'. An empty text gives '',
// still one word.
std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Goes through the input once, so the ampersands it adds are not escaped again: a&b becomes
// a&amp;b. Apostrophes stay as they are, which character data allows; the shell quoting in
// ThunarAction's command brings them in.
std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// The name after Actions= must stay the same as the one in the Desktop Action group, since that is
// how the entry is found. %f stands outside the quoted program, where KIO expands it.
std::string DolphinServiceMenu(std::string_view program) {
  return "[Desktop Entry]\n"
         "Type=Service\n"
         "MimeType=inode/directory;\n"
         "Actions=kesharborix;\n"
         "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
         "X-KDE-Priority=TopLevel\n"
         "\n"
         "[Desktop Action kesharborix]\n"
         "Name=" +
         std::string(kFolderActionLabel) +
         "\nExec=" + DesktopExecArgument(program, QuotedPercent::kAsIs) + " %f\n";
}

std::string NemoAction(std::string_view program) {
  // Quote=double: Nemo puts the path in double quotes, escaping what they need, into the command
  // line it then splits like a shell (without running one).
  return "[Nemo Action]\n"
         "Name=" +
         std::string(kFolderActionLabel) +
         "\nExec=" + DesktopExecArgument(program, QuotedPercent::kDoubled) +
         " %F\n"
         "Selection=s\n"
         "Extensions=dir;\n"
         "Quote=double\n";
}

// Profiles= must name the X-Action-Profile group. SelectionCount==1 is the key SelectionCount with
// the value "=1", so the second equals sign belongs to the value.
std::string FileManagerAction(std::string_view program) {
  return "[Desktop Entry]\n"
         "Type=Action\n"
         "Name=" +
         std::string(kFolderActionLabel) +
         "\n"
         "Profiles=dir;\n"
         "\n"
         "[X-Action-Profile dir]\n"
         "MimeTypes=inode/directory;\n"
         "SelectionCount==1\n"
         "Exec=" +
         DesktopExecArgument(program, QuotedPercent::kDoubled) + " %f\n";
}

std::string ScriptsMenuScript(std::string_view program) {
  // ${PWD%/} drops the slash of a root folder, so that a chosen name becomes /name and not //name.
  // The newline variable lets %% cut the list of selected paths after its first line. For a file
  // such as /notes, cutting the last part leaves an empty text, which ${folder:-/} turns into the
  // root.
  return "#!/bin/sh\n"
         "# KeshArborix on the folder chosen in the file manager's Scripts menu. The file manager\n"
         "# runs this in the folder on view, with the chosen items as names relative to it (and "
         "as\n"
         "# absolute paths in its variable, one per line); KeshArborix is given the first one as "
         "an\n"
         "# absolute path, or the folder on view when nothing was chosen; a chosen file stands "
         "for\n"
         "# the folder that holds it.\n"
         "program=" +
         ShellQuoted(program) +
         "\n"
         "newline='\n"
         "'\n"
         "selected=${NAUTILUS_SCRIPT_SELECTED_FILE_PATHS:-$CAJA_SCRIPT_SELECTED_FILE_PATHS}\n"
         "if [ $# -gt 0 ]; then\n"
         "  case $1 in\n"
         "    /*) folder=$1 ;;\n"
         "    *) folder=${PWD%/}/$1 ;;\n"
         "  esac\n"
         "  if [ ! -d \"$folder\" ] && [ -n \"$selected\" ]; then\n"
         "    folder=${selected%%\"$newline\"*}\n"
         "  fi\n"
         "elif [ -n \"$selected\" ]; then\n"
         "  folder=${selected%%\"$newline\"*}\n"
         "else\n"
         "  folder=$PWD\n"
         "fi\n"
         "if [ -e \"$folder\" ] && [ ! -d \"$folder\" ]; then\n"
         "  folder=${folder%/*}\n"
         "  folder=${folder:-/}\n"
         "fi\n"
         "exec \"$program\" \"$folder\"\n";
}

// The layers are put on in the reverse of the order in which they are undone: XML is parsed first,
// then field codes are replaced, then the shell reads the words. So /opt/50% becomes '/opt/50%%'
// before the XML escaping. The final %f is added after the doubling, or it would reach the program
// as plain text.
std::string ThunarAction(std::string_view program) {
  // Thunar runs the command through /bin/sh -c, with %f replaced by the path in single quotes.
  const std::string command = PercentDoubled(ShellQuoted(program)) + " %f";
  return "<action>\n"
         "\t<icon></icon>\n"
         "\t<name>" +
         XmlEscaped(kFolderActionLabel) +
         "</name>\n"
         "\t<submenu></submenu>\n"
         "\t<unique-id>" +
         std::string(kThunarActionId) +
         "</unique-id>\n"
         "\t<command>" +
         XmlEscaped(command) +
         "</command>\n"
         "\t<description></description>\n"
         "\t<range></range>\n"
         "\t<patterns>*</patterns>\n"
         "\t<directories/>\n"
         "</action>";
}

}  // namespace kesh
