#include "drill/Picker.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "drill/Scores.h"

namespace drill {

using namespace core;

namespace {

double FilterSetting(const ModVokaro2& m, int slot) {
  // Startup refuses settings whose filters are not numbers.
  const std::optional<double> filter = SlotNumber(m.Kidou[slot]);
  assert(filter);
  return *filter;
}

// Whether a second draw r2 keeps a candidate whose colour has the filter F: the integer part of
// r2 × F + 1 is 1. For F of 1 or more the sum is never below 1, so that is the sum being below 2.
// Put this way a filter below 1, a negative one included, keeps every candidate instead of
// keeping none and leaving the loop nothing to end on.
bool Keeps(float r2, double filter) { return static_cast<double>(r2) * filter + 1.0 < 2.0; }

}  // namespace

std::int16_t Candidate(std::int16_t wordCount, float r) {
  const float scaled = static_cast<float>(wordCount) * r;
  const float shifted = scaled + 1.0f;
  // For the largest r below 1 and a power-of-two WordCount the sum rounds up to WordCount + 1;
  // exact arithmetic gives WordCount there.
  return static_cast<std::int16_t>(std::min(static_cast<int>(shifted), int{wordCount}));
}

bool PickQuestion(const ModVokaro2& m, DrillState& d, Generator& generator) {
  assert(d.Mode >= 1 && d.Mode <= 4);
  assert(m.WordCount >= 0 && m.WordCount < m.Kiroku.Rows());
  if (m.WordCount == 0) return false;
  if (m.WordCount == 1) {
    // Repetition is the only choice left.
    d.QNo = 1;
    d.HintCount = 0;
    return true;
  }

  const std::int16_t previous = d.QNo;
  const double yellowFilter = FilterSetting(m, kYellowFilterSlot);
  // The snapshot of the last RefreshScores decides, not the live states, so the factor stays as
  // it was when the course began however many entries turn blue during it.
  const bool mostlyBlue =
      MasteredPercent(d.Tally[StateBlue][static_cast<std::size_t>(d.Mode)], m.WordCount) > 80;
  const double blueFilter = FilterSetting(m, kBlueFilterSlot) * (mostlyBlue ? 10 : 1);

  for (;;) {
    generator.Reseed();
    const std::int16_t c = Candidate(m.WordCount, generator.Draw());
    if (c == previous) continue;
    const std::int16_t state = m.Kiroku(d.Mode, c);
    if (state == StateYellow || state == StateBlue) {
      if (!Keeps(generator.Draw(), state == StateYellow ? yellowFilter : blueFilter)) continue;
    }
    d.QNo = c;
    d.HintCount = 0;
    return true;
  }
}

}  // namespace drill
