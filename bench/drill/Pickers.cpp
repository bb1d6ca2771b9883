/*
 * Builds four pickers behind one interface for a simulated learner. Two let the drill's own
 * functions choose and read the chosen row from their DrillState. The other two share a base that
 * keeps a due day for each word, and differ in the interval they return for an answer. Seconds
 * become day numbers through DayOf, and the pickers rely on Next and Answered being called in
 * turn, since an answer changes what the next choice sees.
 */
#include "bench/drill/Pickers.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "bench/drill/Learner.h"
#include "drill/Picker.h"
#include "drill/ReviewFirst.h"
#include "drill/States.h"

using namespace core;
using namespace drill;

namespace {

class Program : public SimulatedPicker {
 public:
  // The clock is a counter that goes up by one at each reading, so a run does not depend on the
  // time of day. The lambda holds this, so the object must stay where it was built.
  Program(const ModVokaro2& m, std::uint64_t seed)
      : m_(m), generator_(seed, [this] { return ++clock_; }) {
    d_.Mode = 1;
  }
  std::string Name() const override { return "PickQuestion"; }
  void BeginDay(int) override { CountStates(m_, d_); }
  std::int16_t Next(double) override {
    static_cast<void>(PickQuestion(m_, d_, generator_));
    return d_.QNo;
  }
  // The row is ignored: grading works on the question the last Next left in d_, so each answer
  // must come before another Next.
  void Answered(std::int16_t, double, bool right) override {
    if (right) {
      GradeRight(m_, d_);
    } else {
      GradeWrong(m_, d_);
    }
  }

 private:
  ModVokaro2 m_;
  DrillState d_;
  std::uint64_t clock_ = 0;
  // Declared after clock_, which its clock reads, so that the counter is initialised first.
  Generator generator_;
};

// A schedule of due days: the words due first, the earliest first, then new words in order, and
// with neither the word due soonest.
class Schedule : public SimulatedPicker {
 public:
  // Rows count from 1, so element 0 stays unused.
  explicit Schedule(const ModVokaro2& m) : due_(static_cast<std::size_t>(m.WordCount) + 1, -1) {}
  // With due days 5, 3 and -1 for rows 1 to 3, day 2 gives the new row 3 and day 3 gives row 2.
  // Equal due days go to the lower row, and an empty dictionary gives 0.
  std::int16_t Next(double seconds) override {
    const int today = DayOf(seconds);
    std::int16_t soonest = 0;
    for (std::size_t row = 1; row < due_.size(); ++row) {
      if (due_[row] < 0) continue;
      if (soonest == 0 || due_[row] < due_[static_cast<std::size_t>(soonest)]) {
        soonest = static_cast<std::int16_t>(row);
      }
    }
    if (soonest != 0 && due_[static_cast<std::size_t>(soonest)] <= today) return soonest;
    for (std::size_t row = 1; row < due_.size(); ++row) {
      if (due_[row] < 0) return static_cast<std::int16_t>(row);
    }
    return soonest;
  }
  void Answered(std::int16_t row, double seconds, bool right) override {
    // Interval also updates the word's progress, so it must run exactly once for an answer.
    due_[static_cast<std::size_t>(row)] = DayOf(seconds) + Interval(row, right);
  }

 protected:
  // The days until the word is due again.
  virtual int Interval(std::int16_t row, bool right) = 0;

 private:
  std::vector<int> due_;  // -1 for a word never asked
};

class Leitner : public Schedule {
 public:
  explicit Leitner(const ModVokaro2& m)
      : Schedule(m), box_(static_cast<std::size_t>(m.WordCount) + 1, 0) {}
  std::string Name() const override { return "leitner"; }

 protected:
  int Interval(std::int16_t row, bool right) override {
    static constexpr int kDays[] = {1, 2, 4, 8, 16};
    // 0 marks a word not yet answered. Right, right, wrong gives 1, 2 and 1 days; box 5 keeps
    // giving 16.
    int& box = box_[static_cast<std::size_t>(row)];
    // A new word starts in the first box; from there a right answer moves it on.
    box = box == 0 || !right ? 1 : std::min(box + 1, 5);
    return kDays[box - 1];
  }

 private:
  std::vector<int> box_;
};

class Sm2 : public Schedule {
 public:
  explicit Sm2(const ModVokaro2& m)
      : Schedule(m), words_(static_cast<std::size_t>(m.WordCount) + 1) {}
  std::string Name() const override { return "sm2"; }

 protected:
  int Interval(std::int16_t row, bool right) override {
    static constexpr double kEase = 2.5;
    Word& word = words_[static_cast<std::size_t>(row)];
    if (!right) {
      word = Word{};
    } else {
      ++word.repetitions;
    }
    // Right answers in a row give 1, 6, 15 and 38 days, the last from 37.5 rounded up. A wrong
    // answer clears both fields, so it gives 1 day and the next right answer 1 again.
    word.interval = word.repetitions <= 1   ? 1
                    : word.repetitions == 2 ? 6
                                            : static_cast<int>(std::lround(word.interval * kEase));
    return word.interval;
  }

 private:
  struct Word {
    int repetitions = 0;
    int interval = 0;
  };
  std::vector<Word> words_;
};

class ReviewFirst : public SimulatedPicker {
 public:
  // As the program fits at the start of each course.
  static constexpr int kStepsADay = 3;
  ReviewFirst(const ModVokaro2& m, RecallModel& model) : m_(m), model_(model) { d_.Mode = 1; }
  std::string Name() const override { return "review-first"; }
  void BeginDay(int) override { model_.Fit(kStepsADay); }
  std::int16_t Next(double seconds) override {
    static_cast<void>(PickReviewFirst(m_, d_, model_, Day(seconds)));
    return d_.QNo;
  }
  std::optional<double> Predicted(std::int16_t row, double seconds) const override {
    // As FSRS predicts: on a later day than the card's last answer.
    const std::optional<double> recall = model_.RecallOn(m_.Words(0, row), d_.Mode, Day(seconds));
    if (!recall || *recall >= 1) return std::nullopt;
    return recall;
  }
  void Answered(std::int16_t row, double seconds, bool right) override {
    model_.Answer(m_.Words(0, row), d_.Mode, Day(seconds), right);
  }

 private:
  // Every day passed to the model or the picker goes through here, so that answers and predictions
  // share one calendar, with day 0 at the epoch.
  static std::chrono::sys_days Day(double seconds) {
    return std::chrono::sys_days(std::chrono::days(DayOf(seconds)));
  }

  // Both are references, so the dictionary and the model must outlive the picker.
  const ModVokaro2& m_;
  RecallModel& model_;
  DrillState d_;
};

}  // namespace

std::unique_ptr<SimulatedPicker> PickQuestionPicker(const ModVokaro2& m, std::uint64_t seed) {
  return std::make_unique<Program>(m, seed);
}
std::unique_ptr<SimulatedPicker> LeitnerPicker(const ModVokaro2& m) {
  return std::make_unique<Leitner>(m);
}
std::unique_ptr<SimulatedPicker> Sm2Picker(const ModVokaro2& m) { return std::make_unique<Sm2>(m); }
std::unique_ptr<SimulatedPicker> ReviewFirstPicker(const ModVokaro2& m, RecallModel& model) {
  return std::make_unique<ReviewFirst>(m, model);
}
