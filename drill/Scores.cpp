/*
 * Builds the label texts for the scores and the run's progress. The figures per mode come from the
 * Tally snapshot, so they are only as fresh as the last CountStates.
 */
#include "drill/Scores.h"

namespace drill {

using namespace core;

int MasteredPercent(std::int16_t blue, std::int16_t wordCount) {
  if (wordCount == 0) return 0;
  // Two float steps, each rounded on its own; a double expression would shift some scores by one.
  const float share = static_cast<float>(blue) / static_cast<float>(wordCount);
  const float percent = share * 100.0f;
  // The cast drops the fraction: 199 of 200 gives 99, not 100.
  return static_cast<int>(percent);
}

std::array<std::string, 5> ScoreTexts(const ModVokaro2& m, const DrillState& d) {
  std::array<std::string, 5> texts;
  // CountQuestion raises this total directly in the records, so unlike the percentages it needs no
  // renewed snapshot.
  texts[0] = std::to_string(m.Kiroku(1, 0));
  for (std::size_t mode = 1; mode <= 4; ++mode) {
    texts[mode] = std::to_string(MasteredPercent(d.Tally[StateBlue][mode], m.WordCount));
  }
  return texts;
}

std::array<std::string, 5> ProgressTexts(const DrillState& d, const RunCount& run) {
  std::array<std::string, 5> texts;
  texts[0] = "今回 " + std::to_string(run.asked) + " 問　正解 " + std::to_string(run.right);
  for (std::size_t mode = 1; mode <= 4; ++mode) {
    texts[mode] = "青 " + std::to_string(d.Tally[StateBlue][mode]) + "　黄 " +
                  std::to_string(d.Tally[StateYellow][mode]);
  }
  return texts;
}

}  // namespace drill
