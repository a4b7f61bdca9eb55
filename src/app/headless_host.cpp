/*
 * Shows a build's messages and progress on standard error. A progress line is redrawn in place and
 * has no line end, so messages first go through ClearProgress, or they would be appended to it.
 * OnFolder draws that line at a limited rate and only on a terminal; OnUnreadable also records
 * that the report is incomplete, which RunHeadlessBuild turns into its exit status.
 */
#include "app/headless_host.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/errno_text.h"
#include "platform/text_codec.h"

namespace kesh {

namespace {

// The shortest time between two redraws; OnFolder calls that come sooner return without formatting
// anything.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// Terminal lines end in LF: the program's texts carry CR LF.
std::string TerminalText(const std::string& text) {
  // Trailing line ends go too, because PrintLines adds its own: "A\r\nB\r\n" becomes "A\nB".
  std::string lines;
  for (char c : text)
    if (c != '\r') lines += c;
  while (!lines.empty() && lines.back() == '\n') lines.pop_back();
  return lines;
}

constexpr int kStandardError = 2;

// The last width characters of a UTF-8 text, so the progress line never wraps.
std::string_view TailColumns(std::string_view text, size_t width) {
  // Walks back over bytes and counts only those that are not UTF-8 continuation bytes (10xxxxxx),
  // so the cut falls on the start of a character. With width 2, "aбв" gives "бв", four bytes.
  size_t characters = 0;
  size_t start = text.size();
  while (start > 0 && characters < width) {
    --start;
    if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) ++characters;
  }
  return text.substr(start);
}

}  // namespace

HeadlessHost::HeadlessHost() : progress_(IsTerminal(kStandardError)) {}

void HeadlessHost::PrintLines(const std::string& text) {
  ClearProgress();
  PrintText(stderr, "%s\n", TerminalText(text).c_str());
}

void HeadlessHost::ShowError(const std::string& text, const std::string& reason) {
  PrintLines(text);
  if (!reason.empty()) PrintText(stderr, "Причина: %s\n", reason.c_str());
}

// Nobody can answer here, so the question is printed together with its fixed answer, and the
// caller proceeds as after No.
bool HeadlessHost::AskConfirmation(const std::string& text) {
  PrintLines(text);
  PrintText(stderr, "Ответ без окна: Нет.\n");
  return false;
}

void HeadlessHost::ShowMessage(const std::string& text) { PrintLines(text); }

void HeadlessHost::ShowException(const std::string& message) { PrintLines(message); }

void HeadlessHost::OnPhase(BuildPhase phase) {
  if (phase != BuildPhase::kScanning) ClearProgress();
}

void HeadlessHost::OnFolder(std::string_view path, uint64_t entries, uint64_t folders) {
  if (!progress_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < next_progress_) return;
  next_progress_ = now + kProgressInterval;
  char counts[96];
  // The buffer holds the longest case: two 20-digit numbers and the Cyrillic labels take 72 bytes.
  const int length = std::snprintf(counts, sizeof counts, "Найдено: %llu, папок: %llu  ",
                                   static_cast<unsigned long long>(entries),
                                   static_cast<unsigned long long>(folders));
  const size_t width = TerminalColumns(kStandardError);
  const size_t used = 30;  // the counts' columns, roughly
  shown_name_.clear();
  EncodeTerminalText(path, shown_name_);
  // On 80 columns the path gets 80 - 30 - 1 = 49 characters; at 40 columns or fewer it still gets
  // 10. The subtraction is made only when it cannot wrap below zero.
  const std::string_view shown =
      TailColumns(shown_name_, width > used + 10 ? width - used - 1 : 10);
  PrintText(stderr, "\r\033[K%.*s%.*s", length, counts, static_cast<int>(shown.size()),
            shown.data());
  std::fflush(stderr);
  progress_shown_ = true;
}

void HeadlessHost::OnUnreadable(std::string_view path, int error) {
  ClearProgress();
  // Stays set for the life of the host: one unreadable path is enough to make a completed build
  // return kExitIncomplete.
  unreadable_ = true;
  shown_name_.clear();
  EncodeTerminalText(path, shown_name_);
  PrintText(stderr, "Не удалось прочитать папку %s: %s\n", shown_name_.c_str(),
            ErrnoText(error).c_str());
}

void HeadlessHost::ClearProgress() {
  // Without this test the erase sequence would also reach a standard error that is redirected to a
  // file.
  if (!progress_shown_) return;
  PrintText(stderr, "\r\033[K");
  std::fflush(stderr);
  progress_shown_ = false;
}

}  // namespace kesh
