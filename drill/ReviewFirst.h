#pragma once

#include <chrono>

#include "core/tables/ModVokaro2.h"
#include "drill/DrillState.h"
#include "drill/RecallModel.h"

namespace drill {

using namespace core;

// The question picker of オプション → 忘れかけた単語から出す: of the words of the current Mode that
// are due on `today` (a predicted recall below 90 %), the one the learner is likeliest to have
// forgotten; with none due, a new word, one never answered in this mode, in the dictionary's order
// (for the delivered one, that of how common the words are; for a teacher's list, its own); with
// neither, the lowest recall, reviewing ahead. New words wait for the words due, as the simulated
// learner of bench/drill/learning_sim keeps most words that way: mixing in one new word in every
// ten or twenty questions while words are due let words begun fall below 90 % and kept fewer.
//
// Like PickQuestion it never gives back the question that was current on entry while another entry
// exists, resets HintCount, and returns false, changing nothing, for an empty dictionary.
bool PickReviewFirst(const ModVokaro2& m, DrillState& d, const RecallModel& model,
                     std::chrono::sys_days today);

}  // namespace drill
