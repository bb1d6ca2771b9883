#pragma once

#include <array>
#include <cstdint>

namespace drill {

using namespace core;

// The state of the drill that the data files never hold: which course runs, the question asked
// and how it is being answered, and the counts the scores show. The main window keeps one for the
// whole run; the procedures of drill/ work on it beside the tables.
struct DrillState {
  std::int16_t Mode = 0;
  std::int16_t QNo = 0;
  std::int16_t HintCount = 0;
  std::int16_t WorkState = 0;
  // Tally[s][m]: entries in state s in mode m at the last CountStates. Index m = 0 is unused.
  std::array<std::array<std::int16_t, 5>, 4> Tally{};
};

}  // namespace drill
