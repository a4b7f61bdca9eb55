// Report lines as a report writes them.
#pragma once

#include <initializer_list>
#include <string>

namespace kesh::test_support {

// The lines, each ended by CR LF.
std::string Crlf(std::initializer_list<std::string> lines);

}  // namespace kesh::test_support
