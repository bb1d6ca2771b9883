#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/history/Reviews.h"
#include "core/tables/Answer.h"
#include "core/tables/ModVokaro2.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "drill/RecallModel.h"
#include "drill/Scores.h"

namespace drill {

using namespace core;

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

  // A new book: nothing of the other book's drill goes on, the draws and the choice of picker
  // excepted. Its model waits for LearnFrom.
  void Restart() {
    state_ = DrillState();
    run_ = RunCount();
    model_ = RecallModel();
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
  // The grading rules on the current question, each told to the sink and to the recall model:
  // right (promoted), right after one hint (kept as it is), right after both hints (set red, as a
  // wrong answer), wrong (set red). A question the editor has taken away is graded no more.
  void GradeRight();
  void KeepState();
  void SetRedAfterHints();
  void GradeWrong();

  // Whether the next questions are PickReviewFirst's (オプション → 忘れかけた単語から出す) or
  // PickQuestion's.
  void AskReviewFirst(bool reviewFirst) { reviewFirst_ = reviewFirst; }
  bool AsksReviewFirst() const { return reviewFirst_; }
  // What the open book's answers say of the learner's memory: the review history read at the
  // start, and every answer since. Fitted anew first when enough answers have come since it last
  // was.
  const RecallModel& Model();
  // Begins the model anew on the book's review history.
  void LearnFrom(const std::vector<Review>& reviews);

 private:
  void Tell(core::Answer::Kind kind, std::int16_t before, bool right);

  ModVokaro2& m_;
  DrillState state_;
  RunCount run_;
  Generator generator_;
  AnswerSink& answers_;
  bool reviewFirst_ = false;
  RecallModel model_;
};

}  // namespace drill
