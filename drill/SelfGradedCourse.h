#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "drill/Drill.h"

namespace drill {

using namespace core;

// The self-graded course, modes 3 and 4: the learner answers aloud, calls up the answer and says
// whether theirs was right. Each verdict grades the word, counts a question and brings the next
// one at once.
class SelfGradedCourse {
 public:
  struct View {
    std::string_view title;
    std::string question;
    // Kept between questions: hidden with the frame, written again by the next 回答.
    std::string answer;
    // The frame with the answer and the two verdicts, which covers 回答.
    bool answerShown = false;
    // "回答がわかりましたか？": away for the rest of the run once mode 4 has been chosen.
    bool askLine = true;
    std::int16_t lamp = StateNew;
  };

  struct Step {
    bool beep = false;
    // The English word that has just come on show, for a learner who has it spoken.
    std::optional<std::string> spoken;
    // The editor has emptied the dictionary: there is no question to ask.
    bool noQuestionLeft = false;
  };

  explicit SelfGradedCourse(Drill& drill) : drill_(drill) {}

  const View& Shown() const { return view_; }

  // The course button of mode 3 or 4, the mode already set: the first question, the answer
  // hidden.
  Step Start();
  // 回答
  Step ShowAnswer();
  // 正解だった (right) or 不正解だった.
  Step Grade(bool right);
  // The editor took the question away: the course goes on.
  Step GoOnWithoutTheQuestion();

 private:
  void NextQuestion(Step& step);

  Drill& drill_;
  View view_;
};

}  // namespace drill
