#include "drill/Drill.h"

#include <cassert>
#include <utility>

#include "drill/Modes.h"
#include "drill/Picker.h"
#include "drill/States.h"

Drill::Drill(ModVokaro2& m, Generator generator, AnswerSink& answers)
    : m_(m), generator_(std::move(generator)), answers_(answers) {}

bool Drill::PickNext() { return PickQuestion(m_, state_, generator_); }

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
  answers_.Answered({::Answer::Kind::Counted, state_.Mode, state_.QNo, before, m_.Kiroku(1, 0)});
}

void Drill::GradeRight() {
  if (!QuestionInDictionary()) return;
  const std::int16_t before = QuestionState();
  ::GradeRight(m_, state_);
  ++run_.right;
  Tell(::Answer::Kind::Promoted, before);
}

void Drill::KeepState() {
  if (!QuestionInDictionary()) return;
  Tell(::Answer::Kind::Kept, QuestionState());
}

void Drill::GradeWrong() {
  if (!QuestionInDictionary()) return;
  const std::int16_t before = QuestionState();
  ::GradeWrong(m_, state_);
  Tell(::Answer::Kind::SetRed, before);
}

void Drill::Tell(::Answer::Kind kind, std::int16_t before) {
  answers_.Answered({kind, state_.Mode, state_.QNo, before, QuestionState()});
}
