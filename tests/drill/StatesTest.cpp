/*
 * Checks the state rules on small dictionaries: grading moves an entry's state, CountQuestion
 * raises the total, and CountStates tallies the entries per mode. Kiroku(c, i) holds the state of
 * entry i in mode c, with i from 1, while Kiroku(1, 0) holds the total, so the tests also watch
 * that work on one leaves the other alone.
 */
#include "drill/States.h"

#include <gtest/gtest.h>

using namespace core;
using namespace drill;

namespace {

ModVokaro2 Dictionary(std::int16_t entries) {
  ModVokaro2 m;
  m.CreateTables(entries);
  m.WordCount = entries;
  return m;
}

struct GradingCase {
  std::int16_t before;
  std::int16_t afterRight;
  std::int16_t afterWrong;
};

constexpr GradingCase kGrading[] = {
    {StateNew, StateYellow, StateRed},
    {StateRed, StateYellow, StateRed},
    {StateYellow, StateBlue, StateRed},
    {StateBlue, StateBlue, StateRed},
};

}  // namespace

// Runs 4 states by 4 modes by 2 verdicts, 32 gradings. For yellow graded right in mode 3,
// Kiroku(3, 2) becomes blue and the other 11 cells stay yellow.
TEST(Grading, MovesOnlyTheCurrentQuestionInTheCurrentMode) {
  for (const GradingCase& row : kGrading) {
    for (std::int16_t mode = 1; mode <= 4; ++mode) {
      for (const bool right : {true, false}) {
        SCOPED_TRACE(testing::Message() << "state " << row.before << ", mode " << mode
                                        << (right ? ", right" : ", wrong"));
        ModVokaro2 m = Dictionary(3);
        for (int c = 1; c <= 4; ++c) {
          for (int i = 1; i <= 3; ++i) m.Kiroku(c, i) = row.before;
        }
        // A total unlike any state, so a stray write to it shows up.
        m.Kiroku(1, 0) = 77;
        DrillState d;
        d.Mode = mode;
        d.QNo = 2;
        right ? GradeRight(m, d) : GradeWrong(m, d);

        const std::int16_t expected = right ? row.afterRight : row.afterWrong;
        EXPECT_EQ(d.WorkState, expected);
        for (int c = 1; c <= 4; ++c) {
          for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(m.Kiroku(c, i), c == mode && i == 2 ? expected : row.before)
                << "Kiroku(" << c << ", " << i << ")";
          }
        }
        EXPECT_EQ(m.Kiroku(1, 0), 77);
      }
    }
  }
}

// The editor removed the question's entry while it was shown: the row it named now lies above
// WordCount and is left alone.
TEST(Grading, LeavesAQuestionRemovedMeanwhileAlone) {
  for (const bool right : {true, false}) {
    ModVokaro2 m = Dictionary(3);
    m.Kiroku(2, 3) = StateYellow;
    // The tables still have row 3, so a write there would go through and be noticed.
    m.WordCount = 2;
    DrillState d;
    d.Mode = 2;
    d.QNo = 3;
    right ? GradeRight(m, d) : GradeWrong(m, d);
    EXPECT_EQ(m.Kiroku(2, 3), StateYellow);
  }
}

TEST(PromoteState, LeavesValuesOutsideTheStatesAsTheyAre) {
  // -1 and 4 lie just outside the states 0 to 3.
  for (const std::int16_t value : {-1, 4, 99}) {
    DrillState d;
    d.WorkState = value;
    PromoteState(d);
    EXPECT_EQ(d.WorkState, value);
  }
}

TEST(CountQuestion, AddsOneAndStopsAt32767) {
  // One more than 32767 does not fit in 16 bits, so the total stays there.
  constexpr std::int16_t kCases[][2] = {{0, 1}, {41, 42}, {32766, 32767}, {32767, 32767}};
  for (const auto& [before, after] : kCases) {
    ModVokaro2 m = Dictionary(1);
    m.Kiroku(1, 0) = before;
    CountQuestion(m);
    EXPECT_EQ(m.Kiroku(1, 0), after) << "from " << before;
    EXPECT_EQ(m.Kiroku(1, 1), StateNew);
  }
}

TEST(CountStates, CountsEntriesOneToWordCountAfresh) {
  ModVokaro2 m;
  m.CreateTables(6);
  m.WordCount = 4;
  m.Kiroku(1, 0) = StateBlue;  // the total, not a state
  const std::int16_t states[4][4] = {
      // modes 1 to 4 for entries 1 to 4
      {StateBlue, StateNew, StateRed, StateYellow},
      {StateBlue, StateBlue, StateRed, StateYellow},
      {StateYellow, StateBlue, StateRed, StateYellow},
      {StateRed, StateBlue, StateRed, StateNew},
  };
  for (int i = 1; i <= 4; ++i) {
    for (int c = 1; c <= 4; ++c) m.Kiroku(c, i) = states[i - 1][c - 1];
  }
  for (int c = 1; c <= 4; ++c) m.Kiroku(c, 5) = StateBlue;  // beyond WordCount
  DrillState d;
  // Stale counts that must vanish: if they were added to, every cell would end at 9 or more.
  for (auto& row : d.Tally) row.fill(9);

  CountStates(m, d);

  // Mode 1 reads blue, blue, yellow, red down the table above, which gives 0 new, 1 red, 1 yellow
  // and 2 blue. Each used column adds up to the 4 entries.
  const std::array<std::array<std::int16_t, 5>, 4> expected = {{
      // modes 0 (unused) to 4
      {0, 0, 1, 0, 1},  // StateNew
      {0, 1, 0, 4, 0},  // StateRed
      {0, 1, 0, 0, 3},  // StateYellow
      {0, 2, 3, 0, 0},  // StateBlue
  }};
  EXPECT_EQ(d.Tally, expected);
}
