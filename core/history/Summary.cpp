/*
 * Reduces the learning history to the figures shown with its charts. Totals walks the rows once
 * from the newest back and takes each day's questions from Asked, while the other functions each
 * work on a single row.
 */
#include "core/history/Summary.h"

#include <numeric>

namespace core {

HistoryTotals Totals(const History& history, std::chrono::sys_days today) {
  using std::chrono::days;
  HistoryTotals totals;
  // iso_encoding runs from 1 for Monday to 7 for Sunday, so a Monday gives itself.
  const std::chrono::sys_days monday = today - days(std::chrono::weekday(today).iso_encoding() - 1);
  std::chrono::sys_days runEnd = today;
  bool running = true;
  // From the newest day back; the days are in order, each once.
  for (auto row = history.rbegin(); row != history.rend(); ++row) {
    const std::int64_t asked = Asked(*row);
    if (asked == 0 || row->day > today) continue;
    ++totals.daysStudied;
    if (row->day >= monday) totals.thisWeek += asked;
    if (running && totals.run == 0 && row->day == today - days(1)) runEnd = row->day;
    // With today the 10th and rows for the 9th, 8th and 6th, runEnd becomes the 9th, the 8th
    // matches runEnd - 1, and the 6th, not being the 7th, ends the run at 2.
    if (running && row->day == runEnd - days(totals.run)) {
      ++totals.run;
    } else {
      running = false;
    }
  }
  return totals;
}

std::int64_t Asked(const HistoryDay& day) {
  return std::accumulate(day.courses.begin(), day.courses.end(), std::int64_t{0},
                         [](std::int64_t sum, const CourseDay& c) { return sum + c.asked; });
}

std::int64_t Right(const HistoryDay& day) {
  return std::accumulate(day.courses.begin(), day.courses.end(), std::int64_t{0},
                         [](std::int64_t sum, const CourseDay& c) { return sum + c.right; });
}

double MasteredShare(const CourseDay& course) {
  const std::int64_t entries =
      std::accumulate(course.states.begin(), course.states.end(), std::int64_t{0});
  if (entries == 0) return 0;
  return 100.0 * static_cast<double>(course.states[3]) / static_cast<double>(entries);
}

}  // namespace core
