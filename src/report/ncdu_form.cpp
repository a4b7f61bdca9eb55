/*
 * Writes the tree as nested JSON arrays in the ncdu export layout, where a folder is an array
 * whose first element describes it and whose other elements are its contents. WriteHead leaves the
 * outer array open, WriteEntry opens an array for each folder, LeaveFolder closes it and WriteTail
 * closes the outer one, so the calls must pair up. The stack devices_ runs alongside, holding the
 * device of each open folder.
 */
#include "report/ncdu_form.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/paths.h"
#include "platform/program_version.h"
#include "report/json_text.h"

namespace kesh {

namespace {

constexpr uint32_t kTypeBits = 0170000;
constexpr uint32_t kRegularFile = 0100000;
constexpr uint32_t kFolder = 0040000;

// Apparent is the length of the content, allocated the space taken on disk; they are summed
// separately.
struct Sizes {
  int64_t apparent = 0;
  int64_t allocated = 0;
};

// The entry's own sizes, or a folder's and everything below it.
Sizes SizesOf(const TreeNode& node, const EntryFacts* facts, bool with_content) {
  Sizes sizes;
  if (facts != nullptr) {
    sizes = {facts->apparent_size, facts->allocated_size};
  } else if (!node.IsDir) {
    // Without facts a file still has its size from the tree, but its allocated size stays 0, and a
    // folder counts as 0 itself.
    sizes.apparent = node.Size;
  }
  if (!with_content) return sizes;
  for (const TreeNode* child = node.FirstChild; child != nullptr; child = child->NextSibling) {
    const Sizes below = SizesOf(*child, child->Facts(), child->IsDir);
    sizes.apparent += below.apparent;
    sizes.allocated += below.allocated;
  }
  return sizes;
}

// The start folder's absolute path, without a trailing delimiter unless it is the root.
std::string StartFolderPath(std::string_view scan_dir) {
  std::error_code error;
  const std::filesystem::path typed{std::string(scan_dir)};
  // The path is tidied as text, without following links: "." typed in /data becomes /data/. and
  // then /data/, and the loop below drops the last delimiter. If the absolute path cannot be had,
  // the path is used as typed.
  std::filesystem::path path = std::filesystem::absolute(typed, error).lexically_normal();
  if (error) path = typed;
  std::string text = path.string();
  while (text.size() > 1 && IsPathDelimiter(text.back()) && path.root_path().string() != text)
    text.pop_back();
  return text;
}

// The entry's facts, unless they could not be read (in a folder without search permission).
const EntryFacts* KnownFacts(const EntryPlace& place) {
  // A mode that was read has file type bits set, so 0 can stand for facts that are not known.
  return place.facts != nullptr && place.facts->mode != 0 ? place.facts : nullptr;
}

void AppendField(std::string_view key, int64_t value, std::string& out) {
  out.append(",\"").append(key).append("\":");
  AppendJsonNumber(value, out);
}

}  // namespace

NcduForm::NcduForm(const ReportSettings& settings, const FormInputs& inputs)
    : settings_(settings), started_at_(inputs.started_at) {}

void NcduForm::WriteHead(ResultWriter& out) {
  std::string& buffer = out.buffer();
  buffer.append("[1,2,{\"progname\":\"KeshArborix\",\"progver\":\"" KESH_VERSION
                "\",\"timestamp\":");
  AppendJsonNumber(started_at_, buffer);
  buffer.push_back('}');
  out.Commit();
}

void NcduForm::AppendItem(const TreeNode& node, const EntryPlace& place, std::string& buffer) {
  // Keeps the start folder's path alive while name is a view into it; other entries are named by
  // their own node.
  const std::string root_name = place.level == 0 ? StartFolderPath(settings_.ScanDir) : "";
  const std::string_view name = place.level == 0 ? std::string_view(root_name) : node.Name();
  buffer.append("{\"name\":\"");
  AppendJsonText(name, buffer);
  buffer.push_back('"');
  AppendNameBytes(name, buffer);
  // An excluded entry closes its object here with a name and nothing measured. WriteEntry still
  // opens and tracks the array if it is a folder, so LeaveFolder stays balanced.
  if (node.Excluded) {
    buffer.append(",\"excluded\":\"pattern\"}");
    return;
  }
  const EntryFacts* facts = KnownFacts(place);
  // The reader adds up listed contents itself, so a folder normally gives just its own sizes. One
  // at MaxLevel carries the total of everything below it instead: with MaxLevel 2, a folder on
  // level 1 gives its own sizes and one on level 2 the sum.
  const bool cut_off = node.IsDir && place.level >= settings_.MaxLevel;
  const Sizes sizes = SizesOf(node, facts, cut_off);
  AppendField("asize", sizes.apparent, buffer);
  AppendField("dsize", sizes.allocated, buffer);
  if (facts != nullptr) {
    // The device is written where it differs from the enclosing folder's, and for the start
    // folder, which has none around it.
    if (devices_.empty() || devices_.back() != facts->device)
      AppendField("dev", static_cast<int64_t>(facts->device), buffer);
    AppendField("ino", static_cast<int64_t>(facts->inode), buffer);
    // Folders are left out because their link count commonly reflects subfolders, not further
    // names for the same content.
    if (!node.IsDir && facts->links > 1) {
      buffer.append(",\"hlnkc\":true");
      AppendField("nlink", facts->links, buffer);
    }
    const uint32_t type = facts->mode & kTypeBits;
    // A symbolic link with mode 0120777 leaves 0120000 after masking, which is neither type, so it
    // is marked.
    if (type != kRegularFile && type != kFolder) buffer.append(",\"notreg\":true");
    AppendField("uid", facts->uid, buffer);
    AppendField("gid", facts->gid, buffer);
    AppendField("mode", facts->mode, buffer);
  }
  if (node.ReadError != 0) buffer.append(",\"read_error\":true");
  // A time of 0 means none is known; converted, it would show up as a date in 1601.
  if (node.LastWriteTime != 0) AppendField("mtime", UnixSeconds(node.LastWriteTime), buffer);
  buffer.push_back('}');
}

void NcduForm::WriteEntry(const TreeNode& node, const EntryPlace& place, ResultWriter& out) {
  std::string& buffer = out.buffer();
  buffer.append(",\n");
  if (node.IsDir) buffer.push_back('[');
  AppendItem(node, place, buffer);
  if (node.IsDir) {
    // Pushed after AppendItem, which must compare with the parent's device. A folder without facts
    // takes over its parent's, so its contents are compared with the device a reader would assume
    // for it.
    const EntryFacts* facts = KnownFacts(place);
    const uint64_t device = facts != nullptr   ? facts->device
                            : devices_.empty() ? 0
                                               : devices_.back();
    devices_.push_back(device);
  }
  out.Commit();
}

void NcduForm::LeaveFolder(const TreeNode& node, const EntryPlace& place, ResultWriter& out) {
  (void)node;
  (void)place;
  if (!devices_.empty()) devices_.pop_back();
  out.Append("]");
}

void NcduForm::WriteTail(ResultWriter& out) { out.Append("]\n"); }

}  // namespace kesh
