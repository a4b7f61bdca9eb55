/*
 * Joins two patterns already in formatter notation, giving for instance "dd.mm.yyyy hh:nn:ss".
 */
#include "platform/locale_data.h"

namespace kesh {

std::string DefaultDateTimeFormat(const LocaleData& locale) {
  return locale.short_date + " " + locale.long_time;
}

}  // namespace kesh
