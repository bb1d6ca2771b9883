#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/history/History.h"

namespace core {

// What the history window's charts draw, apart from any window.

// The days of `history` the mastery chart draws: every step-th, counted back from the last, which
// is always drawn, with the step the least that keeps them to `most`. A chart some 700 pixels wide
// cannot tell more apart, and years of days would cost more to draw than they show.
std::vector<const HistoryDay*> DrawnDays(const History& history, std::size_t most);

// The questions asked and answered right on each day from `first` to `last`, in every course
// together; a day without a row has none.
struct DayQuestions {
  std::chrono::sys_days day;
  std::int64_t asked = 0;
  std::int64_t right = 0;

  bool operator==(const DayQuestions&) const = default;
};
std::vector<DayQuestions> QuestionsByDay(const History& history, std::chrono::sys_days first,
                                         std::chrono::sys_days last);

}  // namespace core
