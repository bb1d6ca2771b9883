#pragma once

#include <cstdint>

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
  // The entry asked; for a grading, the entry whose state moved from `before` to `after`.
  std::int16_t row = 0;
  std::int16_t before = 0;
  std::int16_t after = 0;

  bool operator==(const Answer&) const = default;
};

// Takes the answers of a session as they happen.
class AnswerSink {
 public:
  virtual void Answered(const Answer& answer) = 0;

 protected:
  ~AnswerSink() = default;
};
