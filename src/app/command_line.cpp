/*
 * Reads argv once from left to right and fills a CommandLine, stopping at the first usage error
 * with its text in error. Each word is tried as a positional argument, then against the table of
 * short spellings, then as one of the long options. Table options and --set both append to
 * line.sets, so their order on the command line is kept for whoever applies them. Checks that
 * concern several options at once wait until the whole line is read. The same table is handed out
 * by ShortOptions, so the help and the parser share one list.
 */
#include "app/command_line.h"

namespace kesh {

namespace {

// In the conventions of GNU tree and find; the letters are tree's.
constexpr ShortOption kShortOptions[] = {
    {.option = "--tree", .name = "ResultType", .value = "0", .help = "дерево"},
    {.option = "--flat", .name = "ResultType", .value = "1", .help = "плоский список"},
    {.option = "--html", .name = "ResultType", .value = "2", .help = "HTML-страница"},
    {.option = "--catalog",
     .name = "ResultType",
     .value = "2",
     .help = "HTML-каталог с поиском",
     .also_name = "HtmlCatalog",
     .also_value = "1"},
    {.option = "--json", .name = "ResultType", .value = "3", .help = "JSON"},
    {.option = "--ncdu", .name = "ResultType", .value = "4", .help = "экспорт для ncdu и gdu"},
    {.option = "-L",
     .name = "MaxLevel",
     .argument = "ГЛУБИНА",
     .help = "уровень погружения 1..255"},
    {.option = "-P", .name = "FileMask", .argument = "МАСКИ", .help = "только файлы по маскам"},
    {.option = "-I",
     .name = "ExcludeMask",
     .argument = "МАСКИ",
     .help = "без файлов и папок по маскам"},
    {.option = "--utf8", .name = "CodePage", .value = "2", .help = "отчёт в UTF-8"},
    {.option = "-a", .name = "SkipHidden", .value = "0", .help = "выводить скрытые папки и файлы"},
    {.option = "--links-once",
     .name = "LinksOnce",
     .value = "1",
     .help = "файл с жёсткими ссылками - один раз в итогах"},
    {.option = "--disk-usage",
     .name = "DiskUsage",
     .value = "1",
     .help = "размеры - место, занятое на диске"},
};

// The short option that arg is, and its argument when it is written in the same word ("-L2").
const ShortOption* FindShortOption(std::string_view arg, std::string_view& attached) {
  // A two-character option that takes an argument also matches as a prefix: "-L2" leaves "2" in
  // attached, while an exact "-L" leaves it empty and the caller reads the next word. Options
  // without an argument match only whole, so "-ab" is not taken for "-a".
  for (const ShortOption& option : kShortOptions) {
    if (arg == option.option) return &option;
    const bool letter = option.option.size() == 2;
    if (letter && !option.argument.empty() && arg.starts_with(option.option)) {
      attached = arg.substr(option.option.size());
      return &option;
    }
  }
  return nullptr;
}

}  // namespace

std::span<const ShortOption> ShortOptions() { return kShortOptions; }

bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error) {
  // Set by a bare "--"; from then on even a word like "-L" is a positional argument.
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Consumes the following word by advancing the loop's own index, so it is not parsed again.
    // The word is taken whatever it looks like: "-o --tree" names an output called "--tree".
    const auto next = [&](std::string_view option) -> const char* {
      if (i + 1 < argc) return argv[++i];
      error = "у параметра " + std::string(option) + " нет значения";
      return nullptr;
    };
    std::string_view attached;
    if (options_done || arg == "-" || !arg.starts_with("-")) {
      line.arguments.emplace_back(arg);
    } else if (const ShortOption* option = FindShortOption(arg, attached)) {
      // The views' data() can serve as C strings here: table values are literals, and attached is
      // a tail of its argv word, so both end in a zero byte.
      const char* value = option->argument.empty() ? option->value.data()
                          : attached.empty()       ? next(arg)
                                                   : attached.data();
      if (!value) return false;
      line.sets.emplace_back(option->name, value);
      // One word can yield two pairs: --catalog appends ResultType=2 and then HtmlCatalog=1.
      if (!option->also_name.empty()) line.sets.emplace_back(option->also_name, option->also_value);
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
      // The 9 skips "--preset=". An empty name after it still counts as a preset given, because
      // the optional is then set.
      const char* value = arg == "--preset" ? next(arg) : argv[i] + 9;
      if (!value) return false;
      line.preset = value;
    } else if (arg == "--set" || arg.starts_with("--set=")) {
      const char* value = arg == "--set" ? next(arg) : argv[i] + 6;
      if (!value) return false;
      const std::string_view pair = value;
      // The first "=" splits the pair, so "FileMask=a=b" gives the value "a=b" and "FileMask=" an
      // empty one; "=x" has no name and is refused.
      const size_t equals = pair.find('=');
      if (equals == std::string_view::npos || equals == 0) {
        error = "--set ждёт ИМЯ=ЗНАЧЕНИЕ, а получено \"" + std::string(pair) + "\"";
        return false;
      }
      line.sets.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    } else if (arg == "-o" || arg == "--output" || arg.starts_with("--output=")) {
      // A repeated option replaces the earlier file. The name cannot be glued to the letter:
      // "-ofile" ends as an unknown option.
      const char* value = arg.starts_with("--output=") ? argv[i] + 9 : next(arg);
      if (!value) return false;
      line.output = value;
    } else {
      error = "неизвестный параметр " + std::string(arg);
      return false;
    }
  }
  // Tested after the loop so that the order of the words does not matter. Help and version are not
  // in the list, since Run answers them before it looks at list_presets.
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

}  // namespace kesh
