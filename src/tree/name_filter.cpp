/*
 * Compiles the mask lists once, then answers for each name by trying the masks in turn until one
 * matches.
 */
#include "tree/name_filter.h"

#include <algorithm>

namespace kesh {

namespace {

bool AnyMatches(const std::vector<WildcardMask>& masks, std::string_view name) {
  return std::any_of(masks.begin(), masks.end(),
                     [name](const WildcardMask& mask) { return mask.Matches(name); });
}

}  // namespace

NameFilter::NameFilter(const ReportSettings& settings)
    : all_files_pass_(settings.FileMask == "*.*") {
  // With any other FileMask and an empty MaskList no file passes, as any_of over no masks is
  // false.
  if (!all_files_pass_) {
    for (const std::string& mask : settings.MaskList) file_masks_.emplace_back(mask);
  }
  // An empty piece matches no name: it is compiled to nothing.
  for (const std::string& mask : settings.ExcludeList)
    if (!mask.empty()) exclude_masks_.emplace_back(mask);
}

bool NameFilter::ListsFile(std::string_view name) const {
  // Exclusion wins: with file mask *.txt and exclude mask a*, a.txt is left out.
  return (all_files_pass_ || AnyMatches(file_masks_, name)) && !IsExcluded(name);
}

bool NameFilter::EntersFolder(std::string_view name) const { return !IsExcluded(name); }

bool NameFilter::IsExcluded(std::string_view name) const {
  return !exclude_masks_.empty() && AnyMatches(exclude_masks_, name);
}

}  // namespace kesh
