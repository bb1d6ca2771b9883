#pragma once

#include "core/tables/ModVokaro2.h"
#include "drill/DrillState.h"

namespace drill {

using namespace core;

// The grading rules and the counts behind the scores. Each works in place on the tables and the
// drill's state.

// Moves WorkState one step up: StateNew and StateRed become StateYellow, StateYellow becomes
// StateBlue. StateBlue and any value outside the four states stay as they are.
void PromoteState(DrillState& d);

// The current question, Kiroku(Mode, QNo), was answered right: it goes one step up. Neither
// grading touches a question that has since been removed from the dictionary.
void GradeRight(ModVokaro2& m, DrillState& d);

// The current question was answered wrong: it becomes StateRed, whatever it was.
void GradeWrong(ModVokaro2& m, DrillState& d);

// Counts one question asked into the total Kiroku(1, 0). The total stops at 32767 instead of
// wrapping, so that Kiroku.dat still holds it in its 16-bit field.
void CountQuestion(ModVokaro2& m);

// Renews the snapshot Tally: Tally[s][mode] becomes the number of entries 1 to WordCount in state
// s in that mode. Nothing else updates Tally, so grading leaves it as it was.
void CountStates(const ModVokaro2& m, DrillState& d);

}  // namespace drill
