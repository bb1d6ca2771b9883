#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>

#include "core/tables/Answer.h"

namespace core {

// What the learner studied since History.tsv last took it in, per mode (1 to 4; 0 is unused): the
// questions asked and the right answers, which a save adds to the day's row.
struct Study {
  std::int64_t asked = 0;
  std::int64_t right = 0;

  bool operator==(const Study&) const = default;
};
using Studied = std::array<Study, 5>;
// What was studied on each day, by the learner's calendar: the answers of a run, and those a
// start brings back from the answer log, on the days they were given.
using StudiedByDay = std::map<std::chrono::sys_days, Studied>;

// Counts one answer of a course: a question asked, or a right answer (one the grading promoted).
void Count(Studied& studied, const Answer& answer);

}  // namespace core
