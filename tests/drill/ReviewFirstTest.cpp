/*
 * Checks which entry is asked when words due for review go first. Each case builds a dictionary
 * and a recall model from a list of past answers, picks once, and compares the chosen row. The
 * cases cover the order of preference: due words, then new ones, then the lowest recall, with the
 * current question passed over unless it is the only entry.
 */
#include "drill/ReviewFirst.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace core;
using namespace drill;

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr sys_days kToday{days(20000)};

struct Case {
  const char* what;
  // For each entry in order: how many days ago it was last answered, and whether right (only the
  // first answer is given, so a right one is S 2.3 days, a wrong one S 0.2 days); -1 for never.
  std::vector<std::pair<int, bool>> entries;
  std::int16_t previous;
  std::int16_t expected;
};

// Lets the test framework print the description of a failing case instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ReviewFirst : public ::testing::TestWithParam<Case> {};

TEST_P(ReviewFirst, Picks) {
  const Case& c = GetParam();
  ModVokaro2 m;
  m.CreateTables(10);
  m.WordCount = static_cast<std::int16_t>(c.entries.size());
  RecallModel model;
  for (std::size_t i = 0; i < c.entries.size(); ++i) {
    const auto row = static_cast<std::int16_t>(i + 1);
    m.Words(0, row) = "w" + std::to_string(row);
    const auto [ago, right] = c.entries[i];
    // Told under mode 2, the mode the pick below uses. An entry with -1 is never told to the
    // model, which is what makes it new.
    if (ago >= 0) model.Answer(m.Words(0, row), 2, kToday - days(ago), right);
  }
  DrillState d;
  d.Mode = 2;
  d.QNo = c.previous;
  // Starts from a nonzero count so that the check for 0 proves the pick resets it.
  d.HintCount = 2;
  ASSERT_TRUE(PickReviewFirst(m, d, model, kToday));
  EXPECT_EQ(d.QNo, c.expected);
  EXPECT_EQ(d.HintCount, 0);
}

// In the fifth case nothing is due or new: rows 1 and 2 were answered today, so their recall is
// still 1, while row 3 has faded for a day and is chosen.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewFirst,
    ::testing::Values(
        Case{"the due word likeliest forgotten",
             {{1, true}, {-1, false}, {3, false}, {1, false}},
             0,
             3},
        Case{"a due word before any new one", {{-1, false}, {1, false}}, 0, 2},
        Case{"with none due, the first new word", {{0, false}, {-1, false}, {-1, false}}, 0, 2},
        Case{"never the question on show", {{1, true}, {-1, false}, {3, false}, {1, false}}, 3, 4},
        Case{"with neither, the lowest recall ahead", {{0, true}, {0, false}, {1, true}}, 0, 3},
        Case{"one entry, again", {{1, false}}, 1, 1}),
    [](const auto& info) {
      // Test names may hold only letters and digits here, so spaces and commas are dropped: "one
      // entry, again" becomes "oneentryagain".
      std::string name;
      for (const char* c = info.param.what; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

TEST(ReviewFirstEmpty, PicksNothingFromAnEmptyDictionary) {
  ModVokaro2 m;
  m.CreateTables(2);
  DrillState d;
  d.Mode = 1;
  // A recognisable value, to show that a failed pick leaves the question as it was.
  d.QNo = 5;
  EXPECT_FALSE(PickReviewFirst(m, d, RecallModel(), kToday));
  EXPECT_EQ(d.QNo, 5);
}

}  // namespace
