/*
 * Thins a history to the rows a chart draws, as pointers good only while the history is left
 * unchanged, and lays its sparse rows over a run of calendar days.
 */
#include "core/history/Charts.h"

#include <algorithm>

#include "core/history/Summary.h"

namespace core {

std::vector<const HistoryDay*> DrawnDays(const History& history, std::size_t most) {
  std::vector<const HistoryDay*> drawn;
  if (history.empty() || most == 0) return drawn;
  const std::size_t step = (history.size() + most - 1) / most;
  drawn.reserve(most);
  // Starting at the remainder makes the steps end on the last row: 10 days with `most` 4 give step
  // 3 and rows 0, 3, 6 and 9.
  for (std::size_t i = (history.size() - 1) % step; i < history.size(); i += step) {
    drawn.push_back(&history[i]);
  }
  return drawn;
}

std::vector<DayQuestions> QuestionsByDay(const History& history, std::chrono::sys_days first,
                                         std::chrono::sys_days last) {
  std::vector<DayQuestions> days;
  auto row =
      std::lower_bound(history.begin(), history.end(), first,
                       [](const HistoryDay& day, std::chrono::sys_days d) { return day.day < d; });
  for (std::chrono::sys_days day = first; day <= last; day += std::chrono::days(1)) {
    DayQuestions questions{day};
    // The row waits until its day comes, so the rows must be in order with no day twice.
    if (row != history.end() && row->day == day) {
      questions.asked = Asked(*row);
      questions.right = Right(*row);
      ++row;
    }
    days.push_back(questions);
  }
  return days;
}

}  // namespace core
