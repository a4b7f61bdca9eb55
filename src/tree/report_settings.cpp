/*
 * Finds a column kind by searching the slots, unset ones holding kNone.
 */
#include "tree/report_settings.h"

#include <algorithm>

namespace kesh {

bool ReportSettings::Shows(ColumnKind kind) const {
  return std::find(ColumnKinds.begin(), ColumnKinds.end(), kind) != ColumnKinds.end();
}

}  // namespace kesh
