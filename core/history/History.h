#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace core {

// The learning history in memory and as the bytes of History.tsv (core/FORMAT.md): one day per
// row, the days in order, each at most once. No file access of its own.

// One course on one day: the questions asked and answered right, and how many entries stood in
// each state (new, red, yellow, blue) at the day's last save.
struct CourseDay {
  std::int64_t asked = 0;
  std::int64_t right = 0;
  std::array<std::int64_t, 4> states{};

  bool operator==(const CourseDay&) const = default;
};

struct HistoryDay {
  std::chrono::sys_days day;
  // courses[0] is mode 1 (英→和入力) up to courses[3], mode 4 (和→英口答).
  std::array<CourseDay, 4> courses{};
  bool reset = false;
  bool reinitialised = false;

  bool operator==(const HistoryDay&) const = default;
};

using History = std::vector<HistoryDay>;

// A day's counts never pass this, so that a hand-edited file and the sums stay far from overflow.
inline constexpr std::int64_t kMaxDayCount = 999'999'999;

std::string HistoryBytes(const History& history);

// The history that `bytes` hold, or the 1-based line of the first thing wrong with them. An empty
// file is an empty history. A byte-order mark before the header, blank lines after the last row
// and CR LF line ends are read as an editor or a spreadsheet may save them.
[[nodiscard]] std::variant<History, int> ParseHistory(std::string_view bytes);

}  // namespace core
