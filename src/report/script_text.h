// Text inside a script element of a page: a JavaScript string literal that no name can end early.
// The HTML parser ends a script at "</script" and treats "<!--" specially, and a JavaScript string
// ends at a quote or a line end, so "<", quotes, backslashes and line ends are written as escapes;
// U+2028 and U+2029 too, which older engines take for line ends. As in every other form, control
// characters and bytes that are not valid UTF-8 become "?". A page in UTF-8 writes every other
// character as itself; a page in Windows-1251 writes the characters it has as their bytes and the
// others as \u escapes, so the literal always holds the exact text.
#pragma once

#include <string>
#include <string_view>

#include "platform/text_codec.h"

namespace kesh {

// Appends utf8 as a double-quoted JavaScript string literal in the page's code page.
void AppendScriptString(std::string_view utf8, CodePage page, std::string& out);

}  // namespace kesh
