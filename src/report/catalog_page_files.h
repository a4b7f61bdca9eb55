// The catalogue page's script and style, built into the program from catalog_page.js and
// catalog_page.css (ASCII only, and free of "</" and "<!--", so that they can stand inside a
// script or a style element of a page in any code page).
#pragma once

#include <string_view>

namespace kesh {

extern const std::string_view kCatalogPageScript;
extern const std::string_view kCatalogPageStyle;

}  // namespace kesh
