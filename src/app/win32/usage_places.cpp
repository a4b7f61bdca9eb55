#include "app/usage_places.h"

namespace kesh::usage {

std::string_view Examples() {
  return R"(  kesharborix --build --tree -L 2 --utf8 -o - C:\src
  kesharborix --build --flat -P "*.mp3;*.flac" -o music.csv "%USERPROFILE%\Music"
  kesharborix --build --html -a -I ".git;node_modules;*.tmp" -o docs.htm D:\Документы
  kesharborix --build --catalog --utf8 -o disk.htm D:\
  kesharborix --build --json -o project.json C:\project
  kesharborix --build --flat --disk-usage --links-once -o sizes.csv D:\
)";
}

std::string_view StoreUnchanged() {
  return "Хранимые настройки - в реестре,\n"
         "                      HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix; он не "
         "изменяется";
}

std::string_view StoreInFailures() { return "реестра"; }

}  // namespace kesh::usage
