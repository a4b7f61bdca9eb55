// How the file managers read and run a folder action, done here the way each of them does it, so
// that a test can choose an installed action on a folder and see what the program receives.
#pragma once

#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kesh::test_support {

// A key's value in a key file (desktop entry style), with the key file's escapes undone as GLib
// and KConfig undo them.
inline std::string KeyFileValue(std::string_view text, std::string_view group,
                                std::string_view key) {
  const std::string header = "[" + std::string(group) + "]\n";
  size_t line = text.find(header);
  if (line == std::string_view::npos) throw std::runtime_error("no group " + header);
  const std::string prefix = std::string(key) + "=";
  for (line += header.size(); line < text.size() && text[line] != '[';) {
    const size_t end = std::min(text.find('\n', line), text.size());
    const std::string_view entry = text.substr(line, end - line);
    line = end + 1;
    if (entry.substr(0, prefix.size()) != prefix) continue;
    std::string value;
    for (size_t i = prefix.size(); i < entry.size(); ++i) {
      if (entry[i] != '\\' || i + 1 == entry.size()) {
        value += entry[i];
        continue;
      }
      static const std::map<char, char> kEscapes = {
          {'\\', '\\'}, {'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'s', ' '}};
      const auto escape = kEscapes.find(entry[++i]);
      if (escape == kEscapes.end()) throw std::runtime_error("bad escape in " + prefix);
      value += escape->second;
    }
    return value;
  }
  throw std::runtime_error("no key " + prefix);
}

// Splits a command line into words as g_shell_parse_argv and KShell::splitArgs do: blanks
// separate, single quotes keep everything, double quotes let a backslash escape '"', '\', '$',
// '`' and a line break, a backslash outside quotes escapes any character; nothing is expanded.
// A '$' or '`' left bare inside double quotes is refused: KIO would hand such a line to a shell.
inline std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  auto at = [&](size_t i) {
    if (i >= line.size()) throw std::runtime_error("unterminated: " + std::string(line));
    return line[i];
  };
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '\'') {
      for (++i; at(i) != '\''; ++i) word += line[i];
    } else if (c == '"') {
      for (++i; at(i) != '"'; ++i) {
        if (line[i] == '$' || line[i] == '`')
          throw std::runtime_error("bare shell character: " + std::string(line));
        if (line[i] == '\\' && std::strchr("\"\\$`\n", at(i + 1)) != nullptr) ++i;
        word += line[i];
      }
    } else if (c == '\\') {
      word += at(++i);
    } else {
      word += c;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

// The command with its field codes replaced, left to right ("%%" is one "%"; a code without a
// replacement stays as it is); replacements are not scanned again.
inline std::string ExpandFieldCodes(std::string_view command,
                                    const std::map<char, std::string>& replacements) {
  std::string expanded;
  for (size_t i = 0; i < command.size(); ++i) {
    if (command[i] != '%' || i + 1 == command.size()) {
      expanded += command[i];
      continue;
    }
    const char code = command[++i];
    const auto replacement = replacements.find(code);
    if (code == '%') {
      expanded += '%';
    } else if (replacement != replacements.end()) {
      expanded += replacement->second;
    } else {
      expanded += '%';
      expanded += code;
    }
  }
  return expanded;
}

// The command with its field codes replaced as KIO (Dolphin) replaces them: outside quotes only;
// a quoted stretch is kept as it is, a percent sign included.
inline std::string ExpandFieldCodesOutsideQuotes(std::string_view command,
                                                 const std::map<char, std::string>& replacements) {
  std::string expanded;
  for (size_t i = 0; i < command.size();) {
    const char c = command[i];
    if (c != '"' && c != '\'') {
      const size_t next = std::min(command.find_first_of("\"'", i), command.size());
      expanded += ExpandFieldCodes(command.substr(i, next - i), replacements);
      i = next;
      continue;
    }
    size_t end = i + 1;
    while (end < command.size() && command[end] != c)
      end += c == '"' && command[end] == '\\' ? 2 : 1;
    end = std::min(end + 1, command.size());
    expanded += command.substr(i, end - i);
    i = end;
  }
  return expanded;
}

// g_shell_quote: the text in single quotes, Dolphin, PCManFM and Thunar put a path in this way.
inline std::string QuotedLikeGlib(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Nemo's Quote=double: the path in double quotes, with '\', '"', '$' and '`' escaped.
inline std::string QuotedLikeNemo(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (std::strchr("\\\"$`", c) != nullptr) quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The text of Thunar's <command> of the action with the given unique id, XML entities undone; a
// bare "<" in it is refused, as an XML parser refuses it.
inline std::string ThunarCommand(std::string_view uca, std::string_view unique_id) {
  const size_t id = uca.find("<unique-id>" + std::string(unique_id) + "</unique-id>");
  const size_t open = uca.find("<command>", id);
  const size_t close = uca.find("</command>", open);
  if (id == std::string_view::npos || close == std::string_view::npos)
    throw std::runtime_error("no command for " + std::string(unique_id));
  const std::string_view escaped = uca.substr(open + 9, close - open - 9);
  static const std::map<std::string_view, char> kEntities = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string command;
  for (size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] == '<') throw std::runtime_error("bare < in " + std::string(escaped));
    if (escaped[i] == '&') {
      const size_t end = escaped.find(';', i);
      command += kEntities.at(escaped.substr(i, end - i + 1));
      i = end;
    } else {
      command += escaped[i];
    }
  }
  return command;
}

}  // namespace kesh::test_support
