// Fixed regional settings, so that outputs do not depend on the machine's locale.
#pragma once

#include "platform/locale_data.h"

namespace kesh::test_support {

// Builds the settings from literals alone, with English names. Both month lists start with January
// and both day lists start with Sunday, so index 0 means the same entry in the short and the long
// form.
inline LocaleData TestLocale() {
  LocaleData locale;
  locale.short_date = "dd.mm.yyyy";
  locale.long_date = "d mmmm yyyy";
  locale.short_time = "hh:nn";
  locale.long_time = "hh:nn:ss";
  // Differs from the dots written in short_date, so a formatted date shows which of the two its
  // separator came from.
  locale.date_separator = "-";
  locale.time_separator = ":";
  locale.short_month_names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  locale.long_month_names = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
  locale.short_day_names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  locale.long_day_names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                           "Thursday", "Friday", "Saturday"};
  locale.am = "morning";
  locale.pm = "evening";
  return locale;
}

}  // namespace kesh::test_support
