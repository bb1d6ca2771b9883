#include "core/history/Charts.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace core;

namespace {

using std::chrono::days;
using std::chrono::sys_days;

const sys_days kFirst = sys_days(std::chrono::year(2026) / 1 / 1);

// `count` days in a row from kFirst, each with `asked` questions of mode 1, one right.
History DaysInARow(int count, std::int64_t asked = 2) {
  History history;
  for (int i = 0; i < count; ++i) {
    HistoryDay day{kFirst + days(i)};
    day.courses[0] = {asked, 1, {}};
    history.push_back(day);
  }
  return history;
}

}  // namespace

// At most `most` days, evenly spaced, the last always among them: the chart ends on today's
// share.
TEST(DrawnDays, KeepEveryStepThDayCountedBackFromTheLast) {
  struct Case {
    int days;
    std::size_t most;
    std::size_t drawn;
    int firstDrawn;  // the index of the first day drawn
  };
  const Case cases[] = {{1, 500, 1, 0},      {500, 500, 500, 0},  {501, 500, 251, 0},
                        {1000, 500, 500, 1}, {3650, 500, 457, 1}, {7, 3, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.days << " days, at most " << c.most);
    const History history = DaysInARow(c.days);
    const std::vector<const HistoryDay*> drawn = DrawnDays(history, c.most);
    ASSERT_EQ(drawn.size(), c.drawn);
    EXPECT_LE(drawn.size(), c.most);
    EXPECT_EQ(drawn.back(), &history.back());
    EXPECT_EQ(drawn.front(), &history[static_cast<std::size_t>(c.firstDrawn)]);
  }
  EXPECT_TRUE(DrawnDays(History(), 500).empty());
}

// Every day of the range once, in order, a day not studied with nothing, and only the range's.
TEST(QuestionsByDay, GiveEveryDayOfTheRangeOnce) {
  History history = DaysInARow(3);
  history.erase(history.begin() + 1);
  history.push_back({kFirst + days(10)});
  history.back().courses[2] = {5, 4, {}};
  const std::vector<DayQuestions> questions =
      QuestionsByDay(history, kFirst + days(1), kFirst + days(4));
  EXPECT_EQ(questions, (std::vector<DayQuestions>{{kFirst + days(1), 0, 0},
                                                  {kFirst + days(2), 2, 1},
                                                  {kFirst + days(3), 0, 0},
                                                  {kFirst + days(4), 0, 0}}));
  EXPECT_EQ(QuestionsByDay(history, kFirst + days(10), kFirst + days(10)),
            (std::vector<DayQuestions>{{kFirst + days(10), 5, 4}}));
}
