// The build command's own texts.
#pragma once

namespace kesh::texts {

inline constexpr const char* kCaptionIdle = "KeshArborix 1.8";
// The product name and version are spelled out in each of the three captions, so a change of
// version must be made in all of them or the title would differ between phases.
inline constexpr const char* kCaptionScanning = "KeshArborix 1.8 - Сканирование...";
inline constexpr const char* kCaptionWriting = "KeshArborix 1.8 - Вывод в файл...";
inline constexpr const char* kButtonStop = "Прервать";
inline constexpr const char* kButtonStart = "Построить дерево";
inline constexpr const char* kGlyphCancel = "Cancel";
inline constexpr const char* kGlyphArborix = "Arborix";
// Adjacent literals are joined with nothing between them, so each line break of the message has to
// be written out as "\r\n".
inline constexpr const char* kAskHtmlExtension =
    "Вы установили вид результата \"HTML-страница\".\r\n"
    "Хотите установить расширение файла-результата в \".htm\"?";
// The text ends with a line break, so anything appended after the numbered causes starts on a line
// of its own.
inline constexpr const char* kCannotOpenResult =
    "Не могу открыть файл-результат на запись!\r\n\r\nВозможные причины:\r\n"
    "1. Файл-результат уже открыт программой просмотра\r\n"
    "2. Файл-результат имеет атрибут \"Только для чтения\"\r\n"
    "3. Нет прав на запись в папке файла-результата\r\n";
inline constexpr const char* kCannotOpenStyles =
    "Не могу открыть CSS-файл на чтение!\r\n\r\nВозможные причины:\r\n"
    "1. CSS-файл заблокирован другой программой\r\n"
    "2. Нет прав на чтение в папке CSS-файла\r\n";
inline constexpr const char* kWriteFailed = "Ошибка записи файла-результата!";
inline constexpr const char* kNoStartDir = "Не указана стартовая папка!";

}  // namespace kesh::texts
