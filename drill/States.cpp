#include "drill/States.h"

#include <cassert>

namespace {

// Mode 0 is the column of entry numbers and row 0 holds the total; grading either would corrupt
// the records. A question beyond WordCount was removed in the dictionary editor while it was
// asked: there is nothing left to grade.
bool StillInDictionary(const ModVokaro2& m) {
  assert(m.Mode >= 1 && m.Mode <= 4);
  assert(m.QNo >= 1);
  return m.QNo <= m.WordCount;
}

}  // namespace

void PromoteState(ModVokaro2& m) {
  switch (m.WorkState) {
    case StateNew:
    case StateRed:
      m.WorkState = StateYellow;
      break;
    case StateYellow:
      m.WorkState = StateBlue;
      break;
    default:
      break;
  }
}

void GradeRight(ModVokaro2& m) {
  if (!StillInDictionary(m)) return;
  m.WorkState = m.Kiroku(m.Mode, m.QNo);
  PromoteState(m);
  m.Kiroku(m.Mode, m.QNo) = m.WorkState;
}

void GradeWrong(ModVokaro2& m) {
  if (!StillInDictionary(m)) return;
  m.WorkState = StateRed;
  m.Kiroku(m.Mode, m.QNo) = StateRed;
}

void CountQuestion(ModVokaro2& m) {
  std::int16_t& total = m.Kiroku(1, 0);
  if (total < kMax16) ++total;
}

void CountStates(ModVokaro2& m) {
  for (auto& row : m.Tally) row.fill(0);
  for (int mode = 1; mode <= 4; ++mode) {
    for (int i = 1; i <= m.WordCount; ++i) {
      const std::int16_t state = m.Kiroku(mode, i);
      // Startup refuses records with any other state, and the program writes no other.
      assert(state >= StateNew && state <= StateBlue);
      ++m.Tally[static_cast<std::size_t>(state)][static_cast<std::size_t>(mode)];
    }
  }
}
