// The run state that the walk keeps and the entry writer reads.
#pragma once

#include <bitset>
#include <cstdint>

namespace kesh {

struct ReportState {
  int32_t Level = -1;              // level of the list being written; 0 holds the start folder
  std::bitset<256> OpenBranches;   // levels whose current entry has a following sibling
  int32_t RowNumber = 1;           // number of the next entry line
};

}  // namespace kesh
