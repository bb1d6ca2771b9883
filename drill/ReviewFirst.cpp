/*
 * Chooses the question in one pass over the dictionary, noting the first word without a card in
 * this mode and the row with the lowest predicted recall, then deciding between the two.
 */
#include "drill/ReviewFirst.h"

#include <cassert>
#include <limits>

namespace drill {

using namespace core;

bool PickReviewFirst(const ModVokaro2& m, DrillState& d, const RecallModel& model,
                     std::chrono::sys_days today) {
  assert(d.Mode >= 1 && d.Mode <= 4);
  if (m.WordCount == 0) return false;
  // Rows start at 1, so 0 skips none and lets a lone entry be asked again.
  const std::int16_t previous = m.WordCount == 1 ? 0 : d.QNo;
  std::int16_t firstNew = 0;
  std::int16_t lowest = 0;
  double lowestRecall = std::numeric_limits<double>::infinity();
  for (std::int16_t row = 1; row <= m.WordCount; ++row) {
    if (row == previous) continue;
    const std::optional<double> recall = model.RecallOn(m.Words(0, row), d.Mode, today);
    if (!recall) {
      // Strictly below, so among equal recalls the earliest row stays.
      if (firstNew == 0) firstNew = row;
    } else if (*recall < lowestRecall) {
      lowestRecall = *recall;
      lowest = row;
    }
  }
  const bool due = lowest != 0 && lowestRecall < RecallModel::kDueBelow;
  d.QNo = firstNew != 0 && !due ? firstNew : lowest;
  d.HintCount = 0;
  return true;
}

}  // namespace drill
