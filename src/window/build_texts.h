// The window's texts of a build: captions, the build button's captions and glyphs, the question
// and the message of the window's own checks.
#pragma once

#include "platform/program_version.h"

namespace kesh::texts {

inline constexpr const char* kCaptionIdle = kProgramTitle;
inline constexpr const char* kCaptionScanning = KESH_PROGRAM_TITLE " - Сканирование...";
inline constexpr const char* kCaptionWriting = KESH_PROGRAM_TITLE " - Вывод в файл...";
inline constexpr const char* kButtonStop = "Прервать";
inline constexpr const char* kButtonStart = "Построить дерево";
inline constexpr const char* kGlyphCancel = "Cancel";
inline constexpr const char* kGlyphArborix = "Arborix";
inline constexpr const char* kAskHtmlExtension =
    "Вы установили вид результата \"HTML-страница\".\r\n"
    "Хотите установить расширение файла-результата в \".htm\"?";
inline constexpr const char* kNoStartDir = "Не указана стартовая папка!";
inline constexpr const char* kMasksTooLong =
    "Список масок длиннее 1 МБ: такой список, видимо, повреждён!";

}  // namespace kesh::texts
