#include "drill/TypedCourse.h"

#include "core/tables/Entries.h"
#include "core/text/Utf8.h"
#include "drill/Modes.h"

namespace drill {

using namespace core;

namespace {

constexpr std::string_view kAsking = "訳を入力してください？";
constexpr std::string_view kPassed = "正解は";
// A right answer is graded and replaced at this tick; the feedback ends after the last one.
constexpr std::int16_t kGradingTick = 5;
constexpr std::int16_t kLastTick = 10;

}  // namespace

TypedCourse::TypedCourse(Drill& drill, const Spellings& spellings)
    : drill_(drill), spellings_(spellings) {
  view_.prompt = kAsking;
}

TypedCourse::Step TypedCourse::Start() {
  view_.title = DirectionTitle(drill_.State().Mode);
  Step step;
  NextQuestion(step);
  return step;
}

TypedCourse::Step TypedCourse::Submit(std::string_view typed, Judging judging) {
  // The expected answer went through code page 932 when it was read or registered, so the typed
  // text must too: an input method's 〜 (U+301C) then equals the stored ～ (U+FF5E).
  const StorableText storable = ToStorable(typed);
  const DrillState& state = drill_.State();
  const TypedJudgement judged = storable.text ? JudgeTyped(drill_.Tables(), state.Mode, state.QNo,
                                                           *storable.text, judging, spellings_)
                                              : TypedJudgement{};
  const bool right = judged.kind != TypedJudgement::Kind::Wrong;
  Judge[0] = static_cast<std::int16_t>(right ? Verdict::Right : Verdict::Wrong);
  running_ = true;
  if (right) drill_.Count();
  Step step;
  step.timer = Timer::Start;
  // The learner sees the form the dictionary holds where the answer was typed, until the next
  // question empties the box.
  if (judged.kind == TypedJudgement::Kind::RightWrittenOtherwise) step.boxText = drill_.Answer();
  view_.explanation.clear();
  if (judged.otherEntry != 0) {
    const ModVokaro2& m = drill_.Tables();
    view_.explanation = m.Words(0, judged.otherEntry) + " は「" + m.Words(1, judged.otherEntry) +
                        "」の英単語です。";
  }
  return step;
}

TypedCourse::Step TypedCourse::Tick() {
  Step step;
  const Verdict verdict = LatestVerdict();
  if (verdict == Verdict::Right) view_.rightPicture = true;
  if (verdict == Verdict::Wrong) view_.wrongPicture = true;
  if (Judge[1] == 0) step.sound = verdict;
  ++Judge[1];
  if (Judge[1] == kGradingTick && verdict == Verdict::Right) {
    GradeByHints();
    // Past the sound, the English word of a right answer sounds on its own, over the next
    // question.
    if (!AsksEnglish(drill_.State().Mode)) step.spoken = drill_.Answer();
    NextQuestion(step);
  }
  if (Judge[1] > kLastTick) StopFeedback(step);
  return step;
}

void TypedCourse::GradeByHints() {
  switch (drill_.State().HintCount) {
    case 0:
      drill_.GradeRight();
      break;
    case 1:
      drill_.KeepState();
      break;
    default:
      drill_.SetRedAfterHints();
      break;
  }
}

TypedCourse::Step TypedCourse::Leave() {
  view_.explanation.clear();
  Step step;
  if (!running_) return step;
  if (LatestVerdict() == Verdict::Right && Judge[1] < kGradingTick) GradeByHints();
  StopFeedback(step);
  return step;
}

void TypedCourse::StopFeedback(Step& step) {
  Judge[1] = 0;
  running_ = false;
  view_.rightPicture = false;
  view_.wrongPicture = false;
  step.timer = Timer::Stop;
}

TypedCourse::Step TypedCourse::Hint() {
  std::int16_t& hints = drill_.State().HintCount;
  if (hints == 0) {
    hints = 1;
  } else if (hints == 1) {
    hints = 2;
    view_.hintButton = false;
  }
  Step step;
  step.boxText = std::string(Utf8Prefix(drill_.Answer(), static_cast<std::size_t>(hints)));
  step.focusBox = true;
  return step;
}

TypedCourse::Step TypedCourse::Pass() {
  view_.explanation.clear();
  view_.passed = true;
  view_.prompt = kPassed;
  Step step;
  step.boxText = drill_.Answer();
  if (!AsksEnglish(drill_.State().Mode)) step.spoken = drill_.Answer();
  drill_.Count();
  return step;
}

TypedCourse::Step TypedCourse::NextAfterPass() {
  LeavePassed();
  drill_.GradeWrong();
  Step step;
  NextQuestion(step);
  return step;
}

void TypedCourse::LeavePassed() {
  view_.passed = false;
  view_.prompt = kAsking;
}

TypedCourse::Step TypedCourse::GoOnWithoutTheQuestion() {
  Step step;
  StopFeedback(step);
  LeavePassed();
  NextQuestion(step);
  return step;
}

void TypedCourse::NextQuestion(Step& step) {
  if (!drill_.PickNext()) {
    step.noQuestionLeft = true;
    return;
  }
  view_.hintButton = true;
  view_.explanation.clear();
  view_.question = drill_.Question();
  view_.lamp = drill_.QuestionState();
  step.newQuestion = true;
  step.boxText = std::string();
  step.focusBox = true;
  if (AsksEnglish(drill_.State().Mode)) step.spoken = drill_.Question();
}

}  // namespace drill
