#include "app/command_line.h"

#include <string_view>

namespace kesh {

bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error) {
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto next = [&](std::string_view option) -> const char* {
      if (i + 1 < argc) return argv[++i];
      error = "у параметра " + std::string(option) + " нет значения";
      return nullptr;
    };
    if (options_done || arg == "-" || !arg.starts_with("-")) {
      line.arguments.emplace_back(arg);
    } else if (arg == "--") {
      options_done = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--build") {
      line.build = true;
    } else if (arg == "--list-presets") {
      line.list_presets = true;
    } else if (arg == "--preset" || arg.starts_with("--preset=")) {
      const char* value = arg == "--preset" ? next(arg) : argv[i] + 9;
      if (!value) return false;
      line.preset = value;
    } else if (arg == "--set" || arg.starts_with("--set=")) {
      const char* value = arg == "--set" ? next(arg) : argv[i] + 6;
      if (!value) return false;
      const std::string_view pair = value;
      const size_t equals = pair.find('=');
      if (equals == std::string_view::npos || equals == 0) {
        error = "--set ждёт ИМЯ=ЗНАЧЕНИЕ, а получено \"" + std::string(pair) + "\"";
        return false;
      }
      line.sets.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    } else if (arg == "-o" || arg == "--output" || arg.starts_with("--output=")) {
      const char* value = arg.starts_with("--output=") ? argv[i] + 9 : next(arg);
      if (!value) return false;
      line.output = value;
    } else {
      error = "неизвестный параметр " + std::string(arg);
      return false;
    }
  }
  if (line.list_presets &&
      (line.build || line.preset || !line.sets.empty() || line.output || !line.arguments.empty())) {
    error = "--list-presets не сочетается с другими параметрами";
    return false;
  }
  // The window's start-up ignores further arguments; a headless build refuses them.
  if (line.build && line.arguments.size() > 2) {
    error = "лишний аргумент \"" + line.arguments[2] + "\" (ждутся только ПАПКА и ГЛУБИНА)";
    return false;
  }
  return true;
}

const char* UsageText() {
  return R"(Использование:
  kesharborix --build [--preset ИМЯ] [--set ИМЯ=ЗНАЧЕНИЕ]... [-o ФАЙЛ] [--]
              [ПАПКА [ГЛУБИНА]]
  kesharborix --list-presets
  kesharborix --help | --version

Строит отчёт о дереве папок без окна: дерево, плоский список или HTML-страницу.

  --build             построить отчёт и выйти
  --preset ИМЯ        взять хранимую настройку ИМЯ (пустое имя или "<без названия>" -
                      настройка без названия), как её загружает окно; без --preset
                      хранимые настройки не читаются. Файл настроек не изменяется
  --list-presets      перечислить хранимые настройки, по одной в строке
  --set ИМЯ=ЗНАЧЕНИЕ  задать параметр настройки поверх --preset (можно повторять);
                      имена те же, что в хранимой настройке:
                        строки:  StartDir, MaxLevel, FileMask, FilePref, ResultFile,
                                 UserDelimiter, DirSizeSubstitute, DateTimeFormat,
                                 StylesFile, TitleText
                        числа:   ResultType (0 дерево, 1 плоский список, 2 HTML),
                                 ResultContent (0 только файлы, 1 файлы и папки,
                                 2 только папки), CodePage (0 Win 1251, 1 DOS 866),
                                 SortMode (0 нет, 1 названия, 2 размеры,
                                 3 время создания, 4 время изменения),
                                 QuotedInfo (0 никогда, 1 динамически, 2 всегда),
                                 Delimiter (0 ";", 1 ",", 2 табуляция, 3 UserDelimiter),
                                 FileSizes (0 байты, 1 килобайты, 2 мегабайты),
                                 RelativePaths (0 полный, 1 от стартовой папки,
                                 2 от корня диска), SizePrecision (0..3)
                        флаги (0 или 1): PseudoGraph, DirsUpper, FilesLower,
                                 SkipHidden, SkipEmptyDirs, FreezeResultFile,
                                 ShowHeaders, HideStartDir, ReverseSort,
                                 TitleTextOn, TitleStartDir
                        колонки (ОТМЕТКА,ПОЗИЦИЯ, например 1,0): ShowInfoName,
                                 ShowInfoSize, ShowInfoCTime, ShowInfoMTime,
                                 ShowInfoAttr
                      числа читаются как целые (также $1F, 0x1F)
  -o ФАЙЛ             файл-результат (применяется последним); "-" - стандартный вывод
  ПАПКА               стартовая папка (файл-результат следует за ней, если не задан
                      FreezeResultFile=1)
  ГЛУБИНА             уровень погружения 1..255 (иначе 255)

Код завершения: 0 - отчёт записан целиком; 1 - сборка не удалась (файл не открыт,
ошибка записи, неверная маска, ошибка настройки или файла настроек); 2 - ошибка
в командной строке или настройки с именем из --preset нет; 130 - сборка прервана
(Ctrl+C во время сканирования).
Папки, которые не удалось прочитать, называются в стандартном потоке ошибок.
)";
}

}  // namespace kesh
