#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "drill/Drill.h"
#include "drill/Spellings.h"
#include "drill/TypedAnswer.h"

namespace drill {

using namespace core;

// The typed-answer course, modes 1 and 2: the learner types the answer, may ask for it letter by
// letter or pass, and is told at once whether it was right. A verdict shows for ten ticks of the
// feedback timer; a right answer is graded by the hints used and the next question asked at the
// fifth.
//
// Each call changes what the panel shows (View) and says what the window must do once (Step):
// replace the box's text, put the focus into it, start a sound, speak an English word, start or
// stop the timer.
class TypedCourse {
 public:
  enum class Verdict : std::int16_t { None = 0, Right = 1, Wrong = 2 };
  enum class Timer { Unchanged, Start, Stop };

  struct View {
    std::string_view title;
    std::string question;
    // The line above the box: asking for the answer, or "正解は" once passed.
    std::string_view prompt;
    // Shown in the prompt's place until the next submission or question: what the wrong English
    // word typed means, when it is another entry's ("primarily は「主として」の英単語です。").
    std::string explanation;
    // Passed: 次の問題 covers 決定 and パス.
    bool passed = false;
    bool hintButton = true;
    // The reaction pictures; after a wrong answer corrected within one feedback both show, the
    // wrong one above.
    bool rightPicture = false;
    bool wrongPicture = false;
    // The lamp of the question, as it stood when the question was asked.
    std::int16_t lamp = StateNew;
  };

  struct Step {
    std::optional<std::string> boxText;
    bool focusBox = false;
    // The verdict whose sound starts now.
    Verdict sound = Verdict::None;
    // The English word that has just come on show, for a learner who has it spoken.
    std::optional<std::string> spoken;
    Timer timer = Timer::Unchanged;
    // A new question is on show: its text, its lamp and an empty box with the focus.
    bool newQuestion = false;
    // The editor has emptied the dictionary: there is no question to ask.
    bool noQuestionLeft = false;
  };

  // `spellings`, the other spellings of the delivered meanings, count once the learner accepts
  // variants.
  TypedCourse(Drill& drill, const Spellings& spellings);

  const View& Shown() const { return view_; }
  // The verdict of the latest answer and the ticks counted in the running feedback (0 while none
  // runs): what the window calls Judge.
  Verdict LatestVerdict() const { return static_cast<Verdict>(Judge[0]); }
  std::int16_t TicksCounted() const { return Judge[1]; }
  bool FeedbackRunning() const { return running_; }

  // The course button of mode 1 or 2, the mode already set: the first question.
  Step Start();
  // 決定, or Enter in the box, with the box's text. Exactly, right only when it equals the expected
  // answer, once both are in the form the data files hold; with variants, also when it writes
  // the answer otherwise (JudgeTyped), and the box then shows the answer as the dictionary holds
  // it.
  Step Submit(std::string_view typed, Judging judging = Judging::Exact);
  // One tick of the feedback timer.
  Step Tick();
  Step Hint();
  // パス
  Step Pass();
  // 次の問題 after a pass.
  Step NextAfterPass();
  // Ends a running feedback at once, as the learner leaves the course. A right answer whose
  // grading tick has not come yet is graded now, so that leaving loses no grading and leaves no
  // tick behind.
  Step Leave();
  // The editor took the question away: its feedback grades nothing, and the course goes on.
  Step GoOnWithoutTheQuestion();

 private:
  void NextQuestion(Step& step);
  void LeavePassed();
  void GradeByHints();
  void StopFeedback(Step& step);

  Drill& drill_;
  const Spellings& spellings_;
  View view_;
  // Judge[0]: the verdict of the latest typed answer, 0 before the first. Judge[1]: the ticks
  // counted in the running feedback, 0 while none runs.
  std::array<std::int16_t, 2> Judge{};
  bool running_ = false;
};

}  // namespace drill
