#include "drill/Drill.h"

#include <cassert>
#include <utility>

#include "core/history/HistoryFile.h"
#include "drill/Modes.h"
#include "drill/Picker.h"
#include "drill/ReviewFirst.h"
#include "drill/States.h"

namespace drill {

using namespace core;

Drill::Drill(ModVokaro2& m, Generator generator, AnswerSink& answers)
    : m_(m), generator_(std::move(generator)), answers_(answers) {}

namespace {

// A fit over a year of answers takes some 15 ms a step; every hundred answers is often enough for
// weights that a few answers barely move.
constexpr std::size_t kRefitAfter = 100;
constexpr int kRefitSteps = 2;
// On the whole history at once, from the defaults.
constexpr int kFirstFitSteps = 6;

std::chrono::sys_days Today(const ModVokaro2& m) { return LocalDay(m.Now()); }

}  // namespace

bool Drill::PickNext() {
  if (!reviewFirst_) return PickQuestion(m_, state_, generator_);
  return PickReviewFirst(m_, state_, Model(), Today(m_));
}

const RecallModel& Drill::Model() {
  if (model_.Unfitted() >= kRefitAfter) model_.Fit(kRefitSteps);
  return model_;
}

void Drill::LearnFrom(const std::vector<Review>& reviews) {
  model_ = RecallModel();
  for (const Review& review : reviews) {
    // Only well-formed times reach a review history.
    model_.Answer(review.word, review.mode, *DayOfTime(review.time), Recalled(review));
  }
  model_.Fit(kFirstFitSteps);
}

const std::string& Drill::Question() const { return QuestionOf(m_, state_.Mode, state_.QNo); }

const std::string& Drill::Answer() const { return AnswerOf(m_, state_.Mode, state_.QNo); }

std::int16_t Drill::QuestionState() const {
  const std::int16_t state = m_.Kiroku(state_.Mode, state_.QNo);
  // Startup refuses records with any other state, and the program writes no other.
  assert(state >= StateNew && state <= StateBlue);
  return state;
}

bool Drill::QuestionInDictionary() const { return state_.QNo >= 1 && state_.QNo <= m_.WordCount; }

void Drill::Count() {
  const std::int16_t before = m_.Kiroku(1, 0);
  CountQuestion(m_);
  ++run_.asked;
  answers_.Answered(
      {core::Answer::Kind::Counted, state_.Mode, state_.QNo, before, m_.Kiroku(1, 0)});
}

void Drill::GradeRight() {
  if (!QuestionInDictionary()) return;
  const std::int16_t before = QuestionState();
  drill::GradeRight(m_, state_);
  ++run_.right;
  Tell(core::Answer::Kind::Promoted, before, true);
}

void Drill::KeepState() {
  if (!QuestionInDictionary()) return;
  Tell(core::Answer::Kind::Kept, QuestionState(), true);
}

void Drill::SetRedAfterHints() {
  if (!QuestionInDictionary()) return;
  const std::int16_t before = QuestionState();
  drill::GradeWrong(m_, state_);
  Tell(core::Answer::Kind::SetRed, before, true);
}

void Drill::GradeWrong() {
  if (!QuestionInDictionary()) return;
  const std::int16_t before = QuestionState();
  drill::GradeWrong(m_, state_);
  Tell(core::Answer::Kind::SetRed, before, false);
}

void Drill::Tell(core::Answer::Kind kind, std::int16_t before, bool right) {
  // Recalled, as the model counts it, only when promoted: right with no hint.
  model_.Answer(Tables().Words(0, state_.QNo), state_.Mode, Today(m_),
                kind == core::Answer::Kind::Promoted);
  answers_.Answered({kind, state_.Mode, state_.QNo, before, QuestionState(), right});
}

}  // namespace drill
