/*
 * Builds the --help text by joining fixed Russian passages with two generated parts: the short
 * options from ShortOptions() and the setting names from PresetValues(), grouped by type.
 * UsageText sets the order, and its helpers append finished lines to the same string. The wording
 * that depends on the system comes from usage_places.h and lands inside sentences, so the fixed
 * texts around it are cut to fit.
 */
#include "app/usage_text.h"

#include <string_view>

#include "app/command_line.h"
#include "app/usage_places.h"
#include "platform/utf8.h"
#include "settings/preset_values.h"

namespace kesh {

namespace {

constexpr std::string_view kSynopsis = R"(Использование:
  kesharborix --build [--preset ИМЯ] [--set ИМЯ=ЗНАЧЕНИЕ | КОРОТКИЙ ПАРАМЕТР]...
              [-o ФАЙЛ] [--] [ПАПКА [ГЛУБИНА]]
  kesharborix --list-presets
  kesharborix --help | --version

Строит отчёт о дереве папок без окна: дерево, плоский список, HTML-страницу, JSON
или экспорт для ncdu и gdu.

Короткие параметры - те же значения, что у --set, и применяются в том же порядке,
в каком даны (МАСКИ - через ";", как в FileMask):
)";

// Stops in mid-paragraph with a trailing space: usage::StoreUnchanged() goes on in the same line,
// and the line break that opens kOptionsAfterStore ends it.
constexpr std::string_view kOptions = R"(  --build             построить отчёт и выйти
  --preset ИМЯ        взять хранимую настройку ИМЯ (пустое имя или "<без названия>" -
                      настройка без названия), как её загружает окно; без --preset
                      хранимые настройки не читаются. )";

constexpr std::string_view kOptionsAfterStore = R"(
  --list-presets      перечислить хранимые настройки, по одной в строке
  --set ИМЯ=ЗНАЧЕНИЕ  задать параметр настройки поверх --preset (можно повторять);
                      имена те же, что в хранимой настройке:
)";

constexpr std::string_view kTail =
    R"(                      числа читаются как целые (также $1F, 0x1F)
  -o ФАЙЛ             файл-результат (применяется последним); "-" - стандартный вывод
  ПАПКА               стартовая папка (файл-результат следует за ней, если не задан
                      FreezeResultFile=1)
  ГЛУБИНА             уровень погружения 1..255 (иначе 255)

Код завершения: 0 - отчёт записан целиком; 1 - сборка не удалась (файл не открыт,
ошибка записи, неверная маска, ошибка настройки или )";

// Starts with a comma because it continues the sentence that kTail leaves open and
// usage::StoreInFailures() fills in; the three must stay together in this order.
constexpr std::string_view kTailAfterStore = R"(, ошибка записи
в стандартный вывод); 2 - ошибка в командной строке или настройки с именем из
--preset нет; 3 - отчёт записан, но часть папок или сведений о файлах прочитать
не удалось; 130 - сборка прервана (Ctrl+C во время сканирования или вывода; 143 -
SIGTERM, 129 - SIGHUP).
Папки, которые не удалось прочитать, называются в стандартном потоке ошибок.
)";

// Compared with Utf8Length, not with a byte count, since a Cyrillic letter takes two bytes in
// UTF-8.
constexpr size_t kWidth = 80;
constexpr std::string_view kGroupIndent = "                        ";
constexpr std::string_view kItemIndent = "                                 ";
constexpr size_t kOptionColumn = 22;  // where the description of an option starts

// One line per short option: the option with its argument, what it does, and its --set value.
void AppendShortOptions(std::string& out) {
  for (const ShortOption& option : ShortOptions()) {
    std::string line = "  " + std::string(option.option);
    if (!option.argument.empty()) line += " " + std::string(option.argument);
    const size_t used = Utf8Length(line);
    // A line that already reaches the description column still gets one space, so the texts do not
    // run together: with 10 characters used 12 spaces are added, with 25 used one.
    line.append(used < kOptionColumn ? kOptionColumn - used : 1, ' ');
    // An option with an argument shows the argument's placeholder as the value; one without shows
    // the fixed value it sets.
    line += std::string(option.help) + " (" + std::string(option.name) + "=" +
            std::string(option.argument.empty() ? option.value : option.argument);
    if (!option.also_name.empty())
      line += " " + std::string(option.also_name) + "=" + std::string(option.also_value);
    line += ")";
    out += line + "\n";
  }
}

// The names of one type, each with the meanings of its numbers, wrapped at kWidth after the
// group's caption.
void AppendGroup(std::string_view caption, ValueType type, std::string& out) {
  std::string line = std::string(kGroupIndent) + std::string(caption);
  const size_t used = Utf8Length(line);
  // The caption of the column group is longer than the item indent, so its first name follows
  // after one space, while wrapped lines start at the indent.
  line.append(used < kItemIndent.size() ? kItemIndent.size() - used : 1, ' ');
  std::string items;
  for (const PresetValue& value : PresetValues()) {
    if (value.type != type) continue;
    if (!items.empty()) items += ", ";
    items += value.name;
    if (!value.values_help.empty()) items += " (" + std::string(value.values_help) + ")";
  }
  // Lines break only after the comma of a list, so a number stays beside its meaning.
  bool line_has_pieces = false;
  for (size_t start = 0; start < items.size();) {
    // A piece keeps its comma but not the space after it. For "A, B" the first piece is "A," and
    // start moves to 3; "B" then runs to the end and start becomes 5, which ends the loop.
    size_t end = items.find(", ", start);
    end = end == std::string::npos ? items.size() : end + 1;
    const std::string_view piece(items.data() + start, end - start);
    // The 1 is the joining space: 70 + 1 + 9 fills the 80 columns and stays, one character more
    // wraps. The first piece of a line is placed whatever its length.
    if (line_has_pieces && Utf8Length(line) + 1 + Utf8Length(piece) > kWidth) {
      out += line + "\n";
      line = kItemIndent;
      line_has_pieces = false;
    }
    if (line_has_pieces) line += ' ';
    line += piece;
    line_has_pieces = true;
    start = end + 1;
  }
  out += line + "\n";
}

}  // namespace

std::string UsageText() {
  std::string text(kSynopsis);
  AppendShortOptions(text);
  text += "\nПримеры:\n";
  text += usage::Examples();
  text += "\nПараметры:\n";
  text += kOptions;
  text += usage::StoreUnchanged();
  text += kOptionsAfterStore;
  AppendGroup("строки:", ValueType::kString, text);
  AppendGroup("числа:", ValueType::kInteger, text);
  AppendGroup("флаги (0 или 1):", ValueType::kBoolean, text);
  AppendGroup("колонки (ОТМЕТКА,ПОЗИЦИЯ, например 1,0):", ValueType::kColumn, text);
  text += kTail;
  text += usage::StoreInFailures();
  text += kTailAfterStore;
  return text;
}

}  // namespace kesh
