/*
 * Runs the cycle of question, answer and verdict. Start, Grade and GoOnWithoutTheQuestion all move
 * on through NextQuestion; view_ holds what stays on show, while the returned Step carries what
 * happens once.
 */
#include "drill/SelfGradedCourse.h"

#include "drill/Modes.h"

namespace drill {

using namespace core;

SelfGradedCourse::Step SelfGradedCourse::Start() {
  const std::int16_t mode = drill_.State().Mode;
  view_.title = DirectionTitle(mode);
  if (mode == 4) view_.askLine = false;
  Step step;
  NextQuestion(step);
  return step;
}

SelfGradedCourse::Step SelfGradedCourse::ShowAnswer() {
  view_.answer = drill_.Answer();
  view_.answerShown = true;
  Step step;
  // NextQuestion speaks the question when AsksEnglish holds, so the answer is spoken only in the
  // other direction.
  if (!AsksEnglish(drill_.State().Mode)) step.spoken = view_.answer;
  return step;
}

SelfGradedCourse::Step SelfGradedCourse::Grade(bool right) {
  Step step;
  step.beep = true;
  // The verdict must be recorded before NextQuestion picks another word.
  if (right) {
    drill_.GradeRight();
  } else {
    drill_.GradeWrong();
  }
  // The verdict counts even when it was the last word the editor had left.
  drill_.Count();
  NextQuestion(step);
  return step;
}

SelfGradedCourse::Step SelfGradedCourse::GoOnWithoutTheQuestion() {
  Step step;
  NextQuestion(step);
  return step;
}

void SelfGradedCourse::NextQuestion(Step& step) {
  if (!drill_.PickNext()) {
    // view_ is left as it was, so the caller must check this flag before showing it as a new
    // question.
    step.noQuestionLeft = true;
    return;
  }
  view_.question = drill_.Question();
  view_.answerShown = false;
  view_.lamp = drill_.QuestionState();
  if (AsksEnglish(drill_.State().Mode)) step.spoken = drill_.Question();
}

}  // namespace drill
