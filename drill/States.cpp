#include "drill/States.h"

#include <cassert>

#include "core/tables/Answer.h"

namespace drill {

using namespace core;

namespace {

// Mode 0 is the column of entry numbers and row 0 holds the total; grading either would corrupt
// the records. A question beyond WordCount was removed in the dictionary editor while it was
// asked: there is nothing left to grade.
bool StillInDictionary(const ModVokaro2& m, const DrillState& d) {
  assert(d.Mode >= 1 && d.Mode <= 4);
  assert(d.QNo >= 1);
  return d.QNo <= m.WordCount;
}

}  // namespace

void PromoteState(DrillState& d) { d.WorkState = ValueAfter(Answer::Kind::Promoted, d.WorkState); }

void GradeRight(ModVokaro2& m, DrillState& d) {
  if (!StillInDictionary(m, d)) return;
  d.WorkState = m.Kiroku(d.Mode, d.QNo);
  PromoteState(d);
  m.Kiroku(d.Mode, d.QNo) = d.WorkState;
}

void GradeWrong(ModVokaro2& m, DrillState& d) {
  if (!StillInDictionary(m, d)) return;
  d.WorkState = ValueAfter(Answer::Kind::SetRed, d.WorkState);
  m.Kiroku(d.Mode, d.QNo) = d.WorkState;
}

void CountQuestion(ModVokaro2& m) {
  std::int16_t& total = m.Kiroku(1, 0);
  total = ValueAfter(Answer::Kind::Counted, total);
}

void CountStates(const ModVokaro2& m, DrillState& d) {
  for (auto& row : d.Tally) row.fill(0);
  for (int mode = 1; mode <= 4; ++mode) {
    for (int i = 1; i <= m.WordCount; ++i) {
      const std::int16_t state = m.Kiroku(mode, i);
      // Startup refuses records with any other state, and the program writes no other.
      assert(state >= StateNew && state <= StateBlue);
      ++d.Tally[static_cast<std::size_t>(state)][static_cast<std::size_t>(mode)];
    }
  }
}

}  // namespace drill
