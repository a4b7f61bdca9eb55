/*
 * Supplies the help's examples and its wording for the settings store; the posix variant defines
 * the same three functions, so a program can link only one of the two.
 */
#include "app/usage_places.h"

namespace kesh::usage {

std::string_view Examples() {
  return R"(  kesharborix --build --tree -L 2 --utf8 -o - ~/src
  kesharborix --build --flat -P "*.mp3;*.flac" -o music.csv ~/Music
  kesharborix --build --html -a -I ".git;node_modules;*.tmp" -o docs.htm ~/Documents
  kesharborix --build --catalog --utf8 -o disk.htm /srv/data
  kesharborix --build --json -o project.json ~/project
  kesharborix --build --ncdu -o home.ncdu ~ && ncdu -f home.ncdu
  kesharborix --build --flat --disk-usage --links-once -o sizes.csv /srv
)";
}

std::string_view StoreUnchanged() { return "Файл настроек не изменяется"; }

// In the genitive case, to stand inside a longer sentence.
std::string_view StoreInFailures() { return "файла настроек"; }

}  // namespace kesh::usage
