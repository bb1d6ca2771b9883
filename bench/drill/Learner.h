#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "drill/Fsrs.h"

// The simulated learner's true memory, which the program's model does not see: read from a file
// of key<TAB>value lines, so that it can be another memory than the one the model assumes.
//
//   model  fsrs6         w  21 comma-separated weights
//   model  exponential   initial_stability  S after a word is first met, in days
//                        right_factor       what a right answer multiplies S by
//                        wrong_stability    S after a wrong answer
//
// FSRS-6 recalls with its own forgetting curve over whole days; the exponential memory recalls
// with exp(-t / S), t the days since the word's last answer. A word never met is not recalled: its
// first answer is wrong, and being shown the answer then is how the learner first meets it.
class Learner {
 public:
  // The learner that `text`, a file's content, describes, or a message saying what is wrong.
  static std::variant<Learner, std::string> Parse(const std::string& text, int words);

  // The chance that word `row` is recalled at `seconds` into the simulation.
  double RecallAt(int row, double seconds) const;
  // Word `row` was answered at `seconds`, right or wrong.
  void Answered(int row, double seconds, bool right);

 private:
  enum class Kind { Fsrs6, Exponential };
  struct Word {
    bool met = false;
    double seconds = 0;
    drill::Memory<double> memory;  // FSRS-6
    double stability = 0;          // exponential
  };

  Kind kind_ = Kind::Fsrs6;
  drill::FsrsWeights<double> w_ = drill::kFsrs6Defaults;
  double initialStability_ = 0;
  double rightFactor_ = 0;
  double wrongStability_ = 0;
  std::vector<Word> words_;
};

// The calendar day of `seconds`: the simulation starts at midnight of day 0.
inline int DayOf(double seconds) { return static_cast<int>(seconds / 86400); }
