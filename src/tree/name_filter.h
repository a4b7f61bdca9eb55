// Which names a build lists: the file mask chooses files, the exclude masks leave out files and
// folders alike. Compiled once per build from its options, before anything is opened, so an
// invalid mask is known before the result file is touched; then read by the scanner, from any
// number of threads at once (it holds no state that matching changes).
#pragma once

#include <string_view>
#include <vector>

#include "platform/wildcard_mask.h"
#include "tree/report_settings.h"

namespace kesh {

class NameFilter {
 public:
  // Lets every name pass.
  NameFilter() = default;
  // Compiles the file masks (none when FileMask is "*.*": every file passes) and the exclude
  // masks; throws MaskError for the first invalid one, file masks first.
  explicit NameFilter(const ReportSettings& settings);

  // A file is listed when a file mask matches its name and no exclude mask does.
  bool ListsFile(std::string_view name) const;
  // A folder is entered (and listed, and counted) when no exclude mask matches its name.
  bool EntersFolder(std::string_view name) const;

 private:
  bool IsExcluded(std::string_view name) const;

  bool all_files_pass_ = true;
  std::vector<WildcardMask> file_masks_;
  std::vector<WildcardMask> exclude_masks_;
};

}  // namespace kesh
