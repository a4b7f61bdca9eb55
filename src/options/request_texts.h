// The question and the message of the options' own checks before a build.
#pragma once

namespace kesh::texts {

inline constexpr const char* kAskHtmlExtension =
    "Вы установили вид результата \"HTML-страница\".\r\n"
    "Хотите установить расширение файла-результата в \".htm\"?";
inline constexpr const char* kNoStartDir = "Не указана стартовая папка!";
inline constexpr const char* kMasksTooLong =
    "Список масок длиннее 1 МБ: такой список, видимо, повреждён!";

}  // namespace kesh::texts
