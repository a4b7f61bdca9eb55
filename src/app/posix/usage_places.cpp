/*
 * Supplies the help's examples and store wording through the same three functions as the linux
 * variant, with a shorter list of examples.
 */
#include "app/usage_places.h"

namespace kesh::usage {

std::string_view Examples() {
  return R"(  kesharborix --build --tree -L 2 --utf8 -o - ~/src
  kesharborix --build --flat -P "*.mp3;*.flac" -o music.csv ~/Music
  kesharborix --build --html -a -I ".git;node_modules;*.tmp" -o docs.htm ~/Documents
)";
}

std::string_view StoreUnchanged() { return "Файл настроек не изменяется"; }

std::string_view StoreInFailures() { return "файла настроек"; }

}  // namespace kesh::usage
