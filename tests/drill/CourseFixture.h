#pragma once

#include <string>
#include <vector>

#include "core/tables/Answer.h"
#include "core/tables/ModVokaro2.h"
#include "drill/Drill.h"
#include "drill/Spellings.h"

// The answers a course tells, each as a short line: "counted 2", "promoted 2 0>2", "kept 2 3>3",
// "red 2 3>1", "hinted 2 3>1" for a right answer after both hints (the row, the state before and
// after).
class RecordedAnswers : public core::AnswerSink {
 public:
  void Answered(const core::Answer& answer) override;
  // What was told since the last call, joined by ", ".
  std::string Take();
  std::vector<core::Answer> all;

 private:
  std::string recent_;
};

// A drill over the dictionary of `words` (English word, meaning), both question filters 1 so that
// every drawn entry is taken, a generator of a fixed seed, and its answers recorded.
class CourseFixture {
 public:
  using Words = std::vector<std::pair<std::string, std::string>>;
  explicit CourseFixture(const Words& words);
  CourseFixture(const CourseFixture&) = delete;
  CourseFixture& operator=(const CourseFixture&) = delete;

  std::int16_t State() const { return m.Kiroku(drill.State().Mode, drill.State().QNo); }
  std::int16_t Total() const { return m.Kiroku(1, 0); }

  core::ModVokaro2 m;
  // None unless a test gives some.
  drill::Spellings spellings;
  RecordedAnswers answers;
  drill::Drill drill{m, drill::Generator(20240601u, [] { return std::uint64_t{0}; }), answers};
};
