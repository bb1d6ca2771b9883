#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/tables/ModVokaro2.h"
#include "drill/DrillState.h"

namespace drill {

using namespace core;

// The integer part of blue ÷ wordCount × 100, the quotient and the product each rounded to single
// precision: 2 of 3 gives 66, and 29 of 100 gives 29 where double arithmetic would give 28. An
// empty dictionary gives 0.
int MasteredPercent(std::int16_t blue, std::int16_t wordCount);

// The captions of the score labels LblP(0) to LblP(4): [0] the total question count, [mode] the
// mastered percentage of that mode in the Tally snapshot, each as plain digits. It counts nothing:
// the caller renews the snapshot with CountStates first, and the picker goes on reading it.
std::array<std::string, 5> ScoreTexts(const ModVokaro2& m, const DrillState& d);

// The questions asked and answered right since the run began, in every course together.
struct RunCount {
  int asked = 0;
  int right = 0;
};

// What the course selection shows beside the scores, so that progress shows long before a
// percentage of a large dictionary moves: [mode] the entries blue and yellow in that mode in the
// Tally snapshot ("青 3　黄 12"), [0] the run's questions and right answers ("今回 12 問　正解 9").
std::array<std::string, 5> ProgressTexts(const DrillState& d, const RunCount& run);

}  // namespace drill
