#include "drill/Scores.h"

#include <gtest/gtest.h>

#include "drill/SelfGradedCourse.h"
#include "drill/States.h"
#include "tests/drill/CourseFixture.h"

using namespace core;
using namespace drill;

namespace {

struct PercentCase {
  std::int16_t blue;
  std::int16_t wordCount;
  int percent;
};

// Where a double computation differs, it is noted: those rows fail if the arithmetic is not kept
// in single precision.
constexpr PercentCase kPercents[] = {
    {2, 3, 66},     {0, 3, 0},           {1, 3, 33},    {3, 9, 33},    {3, 3, 100},
    {3, 4, 75},     {4, 4, 100},         {80, 100, 80}, {81, 100, 81}, {161, 200, 80},
    {162, 200, 81}, {32767, 32767, 100}, {29, 100, 29},  // double: 28
    {57, 100, 57},                                       // double: 56
    {53, 100, 52},                                       // double: 53
    {59, 100, 58},                                       // double: 59
    {29, 50, 58},                                        // double: 57
    {118, 200, 58},                                      // double: 59
    {0, 0, 0},                                           // empty dictionary
    {5, 0, 0},  // a snapshot left from before every entry was deleted
};

ModVokaro2 Dictionary(std::int16_t entries) {
  ModVokaro2 m;
  m.CreateTables(entries);
  m.WordCount = entries;
  return m;
}

}  // namespace

TEST(MasteredPercent, IsTheIntegerPartOfASinglePrecisionComputation) {
  for (const PercentCase& row : kPercents) {
    EXPECT_EQ(MasteredPercent(row.blue, row.wordCount), row.percent)
        << row.blue << " of " << row.wordCount;
  }
}

TEST(ScoreTexts, GiveTheTotalAndTheFourPercentagesOfTheSnapshot) {
  ModVokaro2 m = Dictionary(4);
  m.Kiroku(1, 0) = 12345;
  DrillState d;
  d.Tally[StateBlue] = {0, 4, 3, 0, 1};
  // The live states differ from the snapshot: the texts show the snapshot and leave it as it is.
  for (int i = 1; i <= 4; ++i) m.Kiroku(3, i) = StateBlue;

  const std::array<std::string, 5> expected = {"12345", "100", "75", "0", "25"};
  EXPECT_EQ(ScoreTexts(m, d), expected);
  EXPECT_EQ(d.Tally[StateBlue][3], 0);
}

TEST(ScoreTexts, ReadZeroAfterAResetAndForAnEmptyDictionary) {
  const std::array<std::string, 5> zeros = {"0", "0", "0", "0", "0"};
  EXPECT_EQ(ScoreTexts(Dictionary(3), DrillState()), zeros);
  DrillState left;
  left.Tally[StateBlue].fill(2);  // left from before every entry was deleted
  EXPECT_EQ(ScoreTexts(Dictionary(0), left), zeros);
}

// Every entry number a 16-bit count can give in use, each counted once.
TEST(ScoreTexts, OfAFullDictionaryCountEveryEntry) {
  ModVokaro2 m = Dictionary(kMax16);
  for (int i = 1; i <= kMax16; ++i) m.Kiroku(2, i) = StateBlue;
  m.Kiroku(3, kMax16) = StateBlue;
  DrillState d;
  CountStates(m, d);
  EXPECT_EQ(d.Tally[StateNew][1], kMax16);
  EXPECT_EQ(d.Tally[StateBlue][2], kMax16);
  const std::array<std::string, 5> expected = {"0", "0", "100", "0", "0"};
  EXPECT_EQ(ScoreTexts(m, d), expected);
}

TEST(ProgressTexts, CountTheBlueAndYellowOfEachModeAndTheRunsAnswers) {
  DrillState d;
  d.Tally[StateBlue] = {0, 3, 0, 4803, 1};
  d.Tally[StateYellow] = {0, 12, 7, 0, 1};
  const std::array<std::string, 5> texts = ProgressTexts(d, {126, 98});
  EXPECT_EQ(texts[0], "今回 126 問　正解 98");
  EXPECT_EQ(texts[1], "青 3　黄 12");
  EXPECT_EQ(texts[2], "青 0　黄 7");
  EXPECT_EQ(texts[3], "青 4803　黄 0");
  EXPECT_EQ(texts[4], "青 1　黄 1");
}

// The run counts each question once and each right answer its grading promoted.
TEST(RunCount, CountsTheRunsQuestionsAndRightAnswers) {
  CourseFixture f(CourseFixture::Words{{"apple", "りんご"}, {"pear", "なし"}, {"plum", "すもも"}});
  f.drill.State().Mode = 3;
  SelfGradedCourse course(f.drill);
  course.Start();
  course.Grade(true);
  course.Grade(false);
  course.Grade(true);
  EXPECT_EQ(f.drill.Run().asked, 3);
  EXPECT_EQ(f.drill.Run().right, 2);
  f.drill.Restart();
  EXPECT_EQ(f.drill.Run().asked, 0);
}
