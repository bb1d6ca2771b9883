#pragma once

#include <cstdint>
#include <string>

#include "core/tables/Answer.h"
#include "core/tables/ModVokaro2.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "drill/Scores.h"

// The drill of one run over the shared tables: its state, its draws, and where its answers go.
// Both courses ask, grade and count through it, so that every change an answer makes to the
// records is told to the sink as it is made, and the draws go on from one course to the next.
class Drill {
 public:
  Drill(ModVokaro2& m, Generator generator, AnswerSink& answers);

  ModVokaro2& Tables() { return m_; }
  const ModVokaro2& Tables() const { return m_; }
  DrillState& State() { return state_; }
  const DrillState& State() const { return state_; }

  // A new book: nothing of the other book's drill goes on, the draws excepted.
  void Restart() {
    state_ = DrillState();
    run_ = RunCount();
  }
  // The questions and the right answers of this run in the open book.
  const RunCount& Run() const { return run_; }

  // PickQuestion in the current mode. False, changing nothing, when the dictionary is empty.
  [[nodiscard]] bool PickNext();
  // The current question's text, expected answer and state in the current mode.
  const std::string& Question() const;
  const std::string& Answer() const;
  std::int16_t QuestionState() const;
  // Whether the current question is still an entry: the editor may have taken it away.
  bool QuestionInDictionary() const;

  // One more question asked.
  void Count();
  // The grading rules on the current question, each told to the sink: right (promoted), right
  // after one hint (kept as it is), wrong (set red). A question the editor has taken away is
  // graded no more.
  void GradeRight();
  void KeepState();
  void GradeWrong();

 private:
  void Tell(::Answer::Kind kind, std::int16_t before);

  ModVokaro2& m_;
  DrillState state_;
  RunCount run_;
  Generator generator_;
  AnswerSink& answers_;
};
