/*
 * Checks the course in which the learner judges the answer: Start asks, ShowAnswer reveals, Grade
 * records the verdict and moves on. The checks follow three results: the Step returned for beeps
 * and speech, the view from Shown, and the text the fixture's sink collects. StartIn begins a test
 * in a mode and drains that sink, so a later Take sees just what came after.
 */
#include "drill/SelfGradedCourse.h"

#include <gtest/gtest.h>

#include "tests/drill/CourseFixture.h"

using namespace core;
using namespace drill;

namespace {

class SelfGraded : public testing::Test {
 protected:
  void StartIn(std::int16_t mode) {
    f.drill.State().Mode = mode;
    course.Start();
    f.answers.Take();
  }

  CourseFixture f{{{"apple", "りんご"}, {"banana", "バナナ"}, {"cherry", "さくらんぼ"}}};
  // Built from f.drill, so f has to be declared first: members are constructed in declaration
  // order.
  SelfGradedCourse course{f.drill};
};

}  // namespace

TEST_F(SelfGraded, ShowingTheAnswerNeitherGradesNorCounts) {
  StartIn(3);
  EXPECT_EQ(course.Shown().title, "英　→　和");
  EXPECT_FALSE(course.Shown().answerShown);
  const SelfGradedCourse::Step step = course.ShowAnswer();
  EXPECT_TRUE(course.Shown().answerShown);
  EXPECT_EQ(course.Shown().answer, f.m.Words(1, f.drill.State().QNo));
  // Mode 3's answer is the meaning: nothing to speak.
  EXPECT_EQ(step.spoken, std::nullopt);
  EXPECT_EQ(f.answers.Take(), "");
  EXPECT_EQ(f.Total(), 0);
}

// Each verdict beeps, grades the word, counts one question and shows the next with the answer
// hidden; the answer's text stays until the next 回答.
TEST_F(SelfGraded, EachVerdictGradesCountsAndAsksTheNextQuestion) {
  struct Case {
    bool right;
    std::int16_t before;
    const char* told;
    std::int16_t after;
  };
  // The rows do not build on each other, since the loop writes the before state itself. With 0 to
  // 3 for new, red, yellow and blue, the third row on entry 1 expects "promoted 1 2>3, counted 1".
  const Case cases[] = {
      {true, StateNew, "promoted", StateYellow},  {true, StateRed, "promoted", StateYellow},
      {true, StateYellow, "promoted", StateBlue}, {true, StateBlue, "promoted", StateBlue},
      {false, StateNew, "red", StateRed},         {false, StateBlue, "red", StateRed},
  };
  StartIn(4);
  int total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.right ? "right" : "wrong") << " from " << c.before);
    // Taken before Grade, which moves QNo to the next question.
    const std::int16_t q = f.drill.State().QNo;
    f.m.Kiroku(4, q) = c.before;
    course.ShowAnswer();
    const std::string answer = course.Shown().answer;
    const SelfGradedCourse::Step step = course.Grade(c.right);
    EXPECT_TRUE(step.beep);
    EXPECT_EQ(f.m.Kiroku(4, q), c.after);
    const std::string row = std::to_string(q);
    EXPECT_EQ(f.answers.Take(), std::string(c.told) + " " + row + " " + std::to_string(c.before) +
                                    ">" + std::to_string(c.after) + ", counted " + row);
    EXPECT_EQ(f.Total(), ++total);
    EXPECT_NE(f.drill.State().QNo, q);
    EXPECT_FALSE(course.Shown().answerShown);
    EXPECT_EQ(course.Shown().answer, answer);
    EXPECT_EQ(course.Shown().question, f.m.Words(1, f.drill.State().QNo));
    EXPECT_EQ(course.Shown().lamp, f.m.Kiroku(4, f.drill.State().QNo));
  }
}

TEST_F(SelfGraded, Mode4SpeaksTheAnswerAndMode3TheQuestion) {
  StartIn(4);
  EXPECT_EQ(course.ShowAnswer().spoken, f.m.Words(0, f.drill.State().QNo));
  EXPECT_EQ(course.Grade(true).spoken, std::nullopt);
  f.drill.State().Mode = 3;
  // Started directly, as StartIn would drop the step that carries the spoken text.
  const SelfGradedCourse::Step step = course.Start();
  EXPECT_EQ(step.spoken, f.m.Words(0, f.drill.State().QNo));
}

TEST_F(SelfGraded, TheAskingLineIsAwayForTheRestOfTheRunOnceMode4IsChosen) {
  StartIn(3);
  EXPECT_TRUE(course.Shown().askLine);
  StartIn(4);
  EXPECT_FALSE(course.Shown().askLine);
  // Back in mode 3 the line is still gone, so the current mode alone does not decide it.
  StartIn(3);
  EXPECT_FALSE(course.Shown().askLine);
}

TEST_F(SelfGraded, StartingAgainHidesTheAnswer) {
  StartIn(3);
  course.ShowAnswer();
  StartIn(3);
  EXPECT_FALSE(course.Shown().answerShown);
}

TEST_F(SelfGraded, NoQuestionLeftOnceTheDictionaryIsEmptied) {
  StartIn(3);
  // The three words stay in the tables; the count alone must end the course.
  f.m.WordCount = 0;
  EXPECT_TRUE(course.GoOnWithoutTheQuestion().noQuestionLeft);
}
