#include "report/cell_formatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/date_time_format.h"
#include "platform/file_time.h"
#include "support/test_locale.h"
#include "tree/report_settings.h"
#include "tree/tree_node.h"

namespace kesh {
namespace {

using test_support::TestLocale;

// A file time from a Unix time in seconds and milliseconds.
uint64_t At(int64_t seconds, uint32_t milliseconds = 0) {
  return FileTimeFromUnix(seconds, milliseconds * 1'000'000);
}

constexpr int64_t kNewYear2025 = 1'735'689'600;  // 2025-01-01 00:00:00 UTC

struct TimeCase {
  const char* pattern;
  CellStyle style;
  int64_t utc_offset;
};

// Each time cell as a formatter that has written others before it writes it, against a new
// formatter: times of one second, the next second across midnight and the year's end, back and
// forth, the two time columns interleaved.
TEST(CellFormatterTest, TimesWrittenInTurnAreThoseOfEachTimeAlone) {
  const TimeCase cases[] = {
      {"dd.mm.yyyy hh:nn:ss", {}, 0},
      {"dd.mm.yyyy hh:nn:ss", {}, 3 * 3600},
      {"hh:nn:ss.zzz", {}, 0},
      {"dd mmmm yyyy", {}, 0},                                     // names: no template
      {"dd.mm.yyyy\thh:nn", {.code_page = CodePage::kDos866}, 0},  // a tab in the template
      {"yyyy-mm-dd <b>hh:nn</b>", {.syntax = CellSyntax::kHtml}, -5 * 3600},
      {"c", {.code_page = CodePage::kUtf8}, 0},
  };
  const struct {
    uint64_t creation;
    uint64_t last_write;
  } stamps[] = {
      {At(kNewYear2025 - 1, 100), At(kNewYear2025 - 1, 100)},
      {At(kNewYear2025 - 1, 999), At(kNewYear2025 - 1, 100)},
      {At(kNewYear2025), At(kNewYear2025 - 1, 999)},
      {At(kNewYear2025 - 1, 100), At(kNewYear2025, 1)},
      {At(kNewYear2025 + 86'400), At(kNewYear2025 - 86'400)},
      {At(kNewYear2025 + 86'400), At(kNewYear2025 - 86'400 + 59, 5)},
      {0, At(kNewYear2025 - 86'400 + 59, 5)},
  };
  ReportSettings settings;
  for (const TimeCase& test : cases) {
    SCOPED_TRACE(test.pattern);
    const DateTimeFormatter dates(test.pattern, TestLocale());
    CellFormatter in_turn(settings, dates, test.utc_offset, test.style);
    for (const auto& stamp : stamps) {
      TreeNode node;
      node.CreationTime = stamp.creation;
      node.LastWriteTime = stamp.last_write;
      std::string written;
      std::string alone;
      for (const ColumnKind kind : {ColumnKind::kCreationTime, ColumnKind::kLastWriteTime}) {
        in_turn.AppendCell(kind, node, {}, written);
        written += '|';
        CellFormatter(settings, dates, test.utc_offset, test.style)
            .AppendCell(kind, node, {}, alone);
        alone += '|';
      }
      EXPECT_EQ(written, alone);
    }
  }
}

TEST(CellFormatterTest, TheSecondBeforeMidnightAndTheOneAfterDiffer) {
  ReportSettings settings;
  const DateTimeFormatter dates("dd.mm.yyyy hh:nn:ss", TestLocale());
  CellFormatter cells(settings, dates, 0, {});
  std::string out;
  TreeNode node;
  for (const uint64_t time : {At(kNewYear2025 - 1, 999), At(kNewYear2025 - 1), At(kNewYear2025)}) {
    node.LastWriteTime = time;
    cells.AppendCell(ColumnKind::kLastWriteTime, node, {}, out);
    out += '\n';
  }
  EXPECT_EQ(out, "31.12.2024 23:59:59\n31.12.2024 23:59:59\n01.01.2025 00:00:00\n");
}

}  // namespace
}  // namespace kesh
