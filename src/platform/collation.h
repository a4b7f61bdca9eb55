// The order in which lists are shown to the user: the user's language's collation (LC_ALL,
// LC_COLLATE or LANG, through ICU's CLDR data), case not counted.
#pragma once

#include <string_view>

namespace kesh {

// Negative, zero or positive, as a sorted list box of the user's desktop orders two texts.
int CollateNoCase(std::string_view a, std::string_view b);

}  // namespace kesh
