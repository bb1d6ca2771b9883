#pragma once

#include <cstdint>

#include "core/format/RecordFields.h"

namespace core {

// One change that a learner's answer makes to the records, as the drill makes it: the total of
// questions asked going up, or an entry of one mode graded. Whatever keeps count of a session (the
// learning history, a log of the answers) takes them from the drill in the order they happen.
struct Answer {
  enum class Kind : std::uint8_t {
    Counted,   // one more question asked: Kiroku(1, 0) went up, unless it was full
    Promoted,  // answered right: the state went one step up (or stayed blue)
    Kept,      // answered right after one hint: the state stays as it was
    SetRed,    // answered wrong, or right after two hints, or passed: the state became red
  };

  Kind kind = Kind::Counted;
  std::int16_t mode = 0;
  // The entry asked. A grading moved its state from `before` to `after`; a count moved the total
  // Kiroku(1, 0) so.
  std::int16_t row = 0;
  std::int16_t before = 0;
  std::int16_t after = 0;
  // For a grading: the learner's answer itself was right (typed as registered, or judged
  // 正解だった), however many hints it took. A right answer set red took both hints.
  bool right = false;

  bool operator==(const Answer&) const = default;
};

// What the grading rules make of a state, or of the total for Counted: one step up from StateNew,
// StateRed and StateYellow, StateBlue staying blue, and any value outside the four states as it
// is; unchanged; StateRed whatever it was; the total one more, stopping at 32767 so that
// Kiroku.dat still holds it in its 16-bit field. The drill grades by it, and a replay of the answer
// log checks by it.
std::int16_t ValueAfter(Answer::Kind kind, std::int16_t before);

// Takes the answers of a session as they happen.
class AnswerSink {
 public:
  virtual void Answered(const Answer& answer) = 0;

 protected:
  ~AnswerSink() = default;
};

inline std::int16_t ValueAfter(Answer::Kind kind, std::int16_t before) {
  switch (kind) {
    case Answer::Kind::Counted:
      return before < kMax16 ? static_cast<std::int16_t>(before + 1) : before;
    case Answer::Kind::Promoted:
      if (before == StateNew || before == StateRed) return StateYellow;
      if (before == StateYellow) return StateBlue;
      return before;
    case Answer::Kind::Kept:
      return before;
    case Answer::Kind::SetRed:
      return StateRed;
  }
  return before;
}

}  // namespace core
