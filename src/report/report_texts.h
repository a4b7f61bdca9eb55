// The messages of a build that fails to start or to write.
#pragma once

namespace kesh::texts {

// Causes stand one to a line with CR LF breaks, the last line included.
inline constexpr const char* kCannotOpenResult =
    "Не могу открыть файл-результат на запись!\r\n\r\nВозможные причины:\r\n"
    "1. Файл-результат уже открыт программой просмотра\r\n"
    "2. Файл-результат имеет атрибут \"Только для чтения\"\r\n"
    "3. Нет прав на запись в папке файла-результата\r\n";
inline constexpr const char* kCannotOpenStyles =
    "Не могу открыть CSS-файл на чтение!\r\n\r\nВозможные причины:\r\n"
    "1. CSS-файл заблокирован другой программой\r\n"
    "2. Нет прав на чтение в папке CSS-файла\r\n";
// WriteError passes this to std::runtime_error as its what() text; the errno value stays apart in
// error(), so the text names no cause.
inline constexpr const char* kWriteFailed = "Ошибка записи файла-результата!";
inline constexpr const char* kOutOfMemory = "Недостаточно памяти для построения отчёта!";

}  // namespace kesh::texts
