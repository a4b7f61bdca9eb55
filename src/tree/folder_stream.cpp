/*
 * Hands folders from the scan's workers to a reader that may ask for them before the scan is over.
 * Started, Listed and Done each set a bit in the folder's state, and Await sleeps on told_ until a
 * wanted bit shows; workers wake it only for the folder posted in awaited_. The other way, Listed
 * adds entries to waiting_, folder destructors take them off, and Throttle holds workers while too
 * many wait. A folder's Done must follow that of its subfolders, which add their totals and lines
 * to it.
 */
#include "tree/folder_stream.h"

namespace kesh {

namespace {

void AddTotal(std::atomic<int64_t>& total, int64_t size) {
  int64_t seen = total.load(std::memory_order_relaxed);
  // The sum must saturate, which fetch_add cannot do; a failed exchange reloads seen and the sum
  // is made again.
  while (!total.compare_exchange_weak(seen, SaturatingSum(seen, size), std::memory_order_relaxed)) {
  }
}

}  // namespace

void FolderStream::Listed(StreamFolder& folder, Listing& listing) {
  const ReportSettings& settings = settings_;
  const FilesTotal files = TotalOfFiles(listing);
  const bool has_files = files.any_listed;
  AddTotal(folder.total, files.size);
  // With MaxLevel 2, a folder at level 2 still passes its own line up in Done, but its files, at
  // level 3, add none.
  const bool within = folder.level + 1 <= settings.MaxLevel;
  if (within && settings.Lists(false)) folder.lines.fetch_add(listing.files.size());
  LinkListing(settings, listing, *folder.node);
  folder.subfolders.reserve(listing.dirs.size());
  for (const SortItem& dir : listing.dirs) {
    auto& sub =
        folder.subfolders.emplace_back(std::make_unique<StreamFolder>(dir.node, &folder, *this));
    sub->level = folder.level + 1;
    sub->lines.store(settings.Lists(true) ? 1 : 0, std::memory_order_relaxed);
  }
  listing = Listing();
  // Counted before the listed bit is set, so a reader that sees the bit and destroys the folder
  // subtracts after this addition.
  waiting_.fetch_add(static_cast<int64_t>(folder.entries.node_count()), std::memory_order_relaxed);
  folder.state.fetch_or(kFolderListed);
  bool awaited = Awaited(folder);
  // Up to the first folder that knows already.
  for (StreamFolder* above = &folder; has_files && above != nullptr; above = above->parent) {
    // Whoever set the bit earlier carries it further up, so the climb can stop here.
    if ((above->state.fetch_or(kFolderHasFiles) & kFolderHasFiles) != 0) break;
    awaited = awaited || Awaited(*above);
  }
  if (awaited) Tell();
}

void FolderStream::Done(StreamFolder& folder) {
  if (StreamFolder* parent = folder.parent; parent != nullptr) {
    const int64_t total = folder.total.load(std::memory_order_relaxed);
    folder.node->Size = total;
    AddTotal(parent->total, total);
    const bool dropped = settings_.SkipEmptyDirs && (folder.state.load() & kFolderHasFiles) == 0;
    if (!dropped && folder.level <= settings_.MaxLevel)
      parent->lines.fetch_add(folder.lines.load(std::memory_order_relaxed));
  }
  folder.state.fetch_or(kFolderDone);
  if (Awaited(folder)) Tell();
}

void FolderStream::End() {
  ended_.store(true, std::memory_order_release);
  Tell();
}

void FolderStream::Abandon() {
  abandoned_.store(true, std::memory_order_relaxed);
  MakeRoom();
}

// A waiter is told even if it wants another bit: a listing under way can change whether it counts
// as starving.
void FolderStream::Started(StreamFolder& folder) {
  folder.state.fetch_or(kFolderStarted);
  if (Awaited(folder)) Tell();
}

void FolderStream::Throttle() {
  if (!holds_back_) return;
  for (;;) {
    // Read before the conditions: a MakeRoom after this point changes room_, so the wait below
    // returns at once.
    const uint32_t room = room_.load();
    if (waiting_.load(std::memory_order_relaxed) <= kWaitingEntries || starving_.load() ||
        abandoned())
      return;
    room_.wait(room);
  }
}

void FolderStream::Released(size_t entries) {
  const auto count = static_cast<int64_t>(entries);
  const int64_t before = waiting_.fetch_sub(count, std::memory_order_relaxed);
  // Below a quarter under the limit, so that the workers that wait go on for a while.
  constexpr int64_t kRoomAt = kWaitingEntries - kWaitingEntries / 4;
  // Only the release that crosses the mark wakes workers: with a limit of 1000 the mark is 750, so
  // going from 760 to 740 wakes them and from 740 to 720 does not.
  if (before > kRoomAt && before - count <= kRoomAt) MakeRoom();
}

void FolderStream::MakeRoom() {
  room_.fetch_add(1);
  room_.notify_all();
}

StreamFolder::~StreamFolder() { stream.Released(entries.node_count()); }

void FolderStream::Tell() {
  told_.fetch_add(1, std::memory_order_release);
  told_.notify_one();
}

bool FolderStream::Awaited(const StreamFolder& folder) const { return awaited_.load() == &folder; }

// Any one of bits is enough, but cut_ wins over bits already set and gives 0. One thread at a time
// may wait, as awaited_ holds a single folder and Tell wakes a single waiter.
uint32_t FolderStream::Await(const StreamFolder& folder, uint32_t bits) {
  uint32_t state = folder.state.load(std::memory_order_acquire);
  if ((state & bits) != 0 && !cut_.load(std::memory_order_relaxed)) return state;
  // Either the scan sees the folder awaited once it has told its state, or this sees the state.
  awaited_.store(&folder);
  for (;;) {
    const uint32_t told = told_.load(std::memory_order_acquire);
    state = folder.state.load();
    // Only a listing under way goes on without the workers that wait for room.
    const bool starving = bits != (kFolderListed | kFolderDone) || (state & kFolderStarted) == 0;
    if (starving != starving_.load(std::memory_order_relaxed)) {
      starving_.store(starving);
      if (starving) MakeRoom();
    }
    if (cut_.load(std::memory_order_relaxed)) {
      state = 0;
      break;
    }
    if ((state & bits) != 0) break;
    if (ended_.load(std::memory_order_acquire)) {
      state = 0;
      break;
    }
    told_.wait(told, std::memory_order_acquire);
  }
  awaited_.store(nullptr, std::memory_order_relaxed);
  starving_.store(false, std::memory_order_relaxed);
  return state;
}

}  // namespace kesh
