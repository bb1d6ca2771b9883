#pragma once

#include <cstdint>

#include "core/tables/ModVokaro2.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"

namespace drill {

using namespace core;

// Chooses the next question in the current Mode and puts it into QNo.
//
// Every attempt reseeds the generator and draws a candidate from all entries. The question that
// was current on entry (QNo) is never given back while another entry exists. A StateNew or
// StateRed candidate is taken at once; a StateYellow one is kept with probability
// 1/YellowFilter, a StateBlue one with 1/BlueFilter, or 1/(10 × BlueFilter) once the integer
// percentage of blue entries in the Tally snapshot exceeds 80. The filters are Kidou(2) and
// Kidou(3); a filter that comes to less than 1, factor included, keeps every candidate. HintCount
// is reset to 0 for the new question.
//
// Returns false, changing nothing, when the dictionary is empty. A dictionary of one entry gives
// that entry every time. After every true return the window shows the hint button ComHint, in
// every mode, and then the new question with its lamp.
bool PickQuestion(const ModVokaro2& m, DrillState& d, Generator& generator);

// The candidate for a draw r: the integer part of wordCount × r + 1, the product and the sum each
// rounded to single precision. Always from 1 to wordCount, though the rounding alone could reach
// wordCount + 1.
std::int16_t Candidate(std::int16_t wordCount, float r);

}  // namespace drill
