#include "drill/States.h"

#include <cassert>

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

void PromoteState(DrillState& d) {
  switch (d.WorkState) {
    case StateNew:
    case StateRed:
      d.WorkState = StateYellow;
      break;
    case StateYellow:
      d.WorkState = StateBlue;
      break;
    default:
      break;
  }
}

void GradeRight(ModVokaro2& m, DrillState& d) {
  if (!StillInDictionary(m, d)) return;
  d.WorkState = m.Kiroku(d.Mode, d.QNo);
  PromoteState(d);
  m.Kiroku(d.Mode, d.QNo) = d.WorkState;
}

void GradeWrong(ModVokaro2& m, DrillState& d) {
  if (!StillInDictionary(m, d)) return;
  d.WorkState = StateRed;
  m.Kiroku(d.Mode, d.QNo) = StateRed;
}

void CountQuestion(ModVokaro2& m) {
  std::int16_t& total = m.Kiroku(1, 0);
  if (total < kMax16) ++total;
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
