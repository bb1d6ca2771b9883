#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tables/ModVokaro2.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "drill/RecallModel.h"

// The ways of choosing the next word that the simulated learner is drilled with, over one
// dictionary in mode 1. Each is told every answer.
class SimulatedPicker {
 public:
  virtual ~SimulatedPicker() = default;
  virtual std::string Name() const = 0;
  // A day's study begins: `day` counts from 0.
  virtual void BeginDay(int day) { static_cast<void>(day); }
  // The row of the next question at `seconds`.
  virtual std::int16_t Next(double seconds) = 0;
  virtual void Answered(std::int16_t row, double seconds, bool right) = 0;
  // The chance of a right answer the picker predicts for the question it has just chosen, where it
  // predicts one.
  virtual std::optional<double> Predicted(std::int16_t row, double seconds) const {
    static_cast<void>(row);
    static_cast<void>(seconds);
    return std::nullopt;
  }
};

// The program's own picker, PickQuestion with the filters of the delivered Kidou.dat, grading the
// lamps as the courses do and renewing the snapshot Tally as the course selection does before
// each day's course.
std::unique_ptr<SimulatedPicker> PickQuestionPicker(const core::ModVokaro2& m, std::uint64_t seed);
// Boxes of 1, 2, 4, 8 and 16 days: a right answer moves a word one box on, a wrong one back to the
// first. The words due come first, then new words in the dictionary's order.
std::unique_ptr<SimulatedPicker> LeitnerPicker(const core::ModVokaro2& m);
// SM-2 with right and wrong only: the ease stays 2.5, the intervals are 1 and 6 days and then the
// last times the ease, and a wrong answer starts the word again. Due words first, as Leitner.
std::unique_ptr<SimulatedPicker> Sm2Picker(const core::ModVokaro2& m);
// 忘れかけた単語から出す: PickReviewFirst over the program's RecallModel, which learns the
// learner from these answers alone. `model` is the one it teaches, for its figures afterwards.
std::unique_ptr<SimulatedPicker> ReviewFirstPicker(const core::ModVokaro2& m,
                                                   drill::RecallModel& model);
