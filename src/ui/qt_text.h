// Texts between the program (UTF-8, lines ending in CR LF) and Qt.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kesh {

inline QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text) { return text.toStdString(); }

// A text of the program as the screen shows it: each CR LF becomes a line break.
inline QString ScreenText(std::string_view text) {
  QString shown = ToQt(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

}  // namespace kesh
