/*
 * Turns each answer a drill reports into a short text line for tests to compare, and fills a small
 * dictionary for the drill to run on. Each answer is also kept whole in all, which Take leaves
 * untouched while it empties the text.
 */
#include "tests/drill/CourseFixture.h"

#include <utility>

using namespace core;
using namespace drill;

void RecordedAnswers::Answered(const Answer& answer) {
  all.push_back(answer);
  if (!recent_.empty()) recent_ += ", ";
  const std::string row = std::to_string(answer.row);
  const std::string states =
      " " + std::to_string(answer.before) + ">" + std::to_string(answer.after);
  switch (answer.kind) {
    case Answer::Kind::Counted:
      recent_ += "counted " + row;
      return;
    case Answer::Kind::Promoted:
      recent_ += "promoted " + row + states;
      return;
    case Answer::Kind::Kept:
      recent_ += "kept " + row + states;
      return;
    case Answer::Kind::SetRed:
      recent_ += (answer.right ? "hinted " : "red ") + row + states;
      return;
  }
}

std::string RecordedAnswers::Take() { return std::exchange(recent_, std::string()); }

CourseFixture::CourseFixture(const Words& words) {
  const auto count = static_cast<std::int16_t>(words.size());
  m.CreateTables(static_cast<std::int16_t>(count + 10));
  m.WordCount = count;
  // Rows start at 1 while the list starts at 0, so words[0] goes to row 1 and the last word to row
  // count.
  for (std::int16_t i = 1; i <= count; ++i) {
    m.Words(0, i) = words[static_cast<std::size_t>(i - 1)].first;
    m.Words(1, i) = words[static_cast<std::size_t>(i - 1)].second;
  }
  m.Kidou[kYellowFilterSlot] = 1.0;
  m.Kidou[kBlueFilterSlot] = 1.0;
}
