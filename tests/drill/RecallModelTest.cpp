#include "drill/RecallModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace drill;

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr sys_days kFirstDay{days(20000)};

// `words` words answered by a learner whose true memory is FSRS-6 with `truth`, each met on one of
// the first days (wrong: it was new) and answered again whenever its recall falls below 90 %, for
// `span` days; the model is told every answer, and fitted `steps` steps a day.
void Study(RecallModel& model, const FsrsWeights<double>& truth, int words, int span,
           int steps = 2) {
  std::mt19937_64 draws(7);
  std::uniform_real_distribution<double> uniform(0, 1);
  struct Word {
    Memory<double> memory;
    int day = -1;
  };
  std::vector<Word> learnt(static_cast<std::size_t>(words));
  for (int day = 0; day < span; ++day) {
    for (int i = 0; i < words; ++i) {
      Word& word = learnt[static_cast<std::size_t>(i)];
      const std::string name = "w" + std::to_string(i);
      if (word.day < 0) {
        if (i % 20 != day) continue;
        word = {FirstMemory(truth, false), day};
        model.Answer(name, 1, kFirstDay + days(day), false);
        continue;
      }
      const double r = Recall(truth, day - word.day, word.memory.stability);
      if (r >= 0.9) continue;
      const bool right = uniform(draws) < r;
      word = {NextMemory(truth, word.memory, day - word.day, right), day};
      model.Answer(name, 1, kFirstDay + days(day), right);
    }
    model.Fit(steps);
  }
}

FsrsWeights<double> Scaled(double factor) {
  FsrsWeights<double> w = kFsrs6Defaults;
  for (const std::size_t i : {0, 1, 2, 3, 11}) w[i] *= factor;
  return w;
}

TEST(RecallModel, PredictsWithThePublishedDefaultsUntilFitted) {
  RecallModel model;
  model.Answer("apple", 2, kFirstDay, false);
  model.Answer("apple", 2, kFirstDay + days(3), true);
  const Memory<double> memory =
      NextMemory(kFsrs6Defaults, FirstMemory(kFsrs6Defaults, false), 3, true);
  EXPECT_DOUBLE_EQ(*model.RecallOn("apple", 2, kFirstDay + days(10)),
                   Recall(kFsrs6Defaults, 7, memory.stability));
  EXPECT_EQ(model.RecallOn("apple", 1, kFirstDay), std::nullopt);
  EXPECT_EQ(model.RecallOn("pear", 2, kFirstDay), std::nullopt);
}

// A learner who forgets four times faster or slower than the defaults say is learnt: the fitted
// weights move towards theirs, and predict the learner's own answers better than the defaults, and
// better than the learner's average.
TEST(RecallModel, LearnsALearnerTheDefaultsDoNotDescribe) {
  for (const double factor : {0.25, 4.0}) {
    SCOPED_TRACE(factor);
    RecallModel fitted;
    Study(fitted, Scaled(factor), 600, 60);
    const RecallModel::Predictions p = fitted.Predicted();
    EXPECT_LT(p.logLoss, p.constantLogLoss);
    EXPECT_LT(p.calibrationError, 0.03);
    // At least half the way from the default towards the learner's own, in the logarithm.
    const double w0 = fitted.Weights()[0];
    EXPECT_LT(std::abs(std::log(w0 / (kFsrs6Defaults[0] * factor))), 0.5 * std::log(4.0))
        << "w0 " << w0;

    RecallModel defaults;
    Study(defaults, Scaled(factor), 600, 60, 0);
    EXPECT_LT(p.logLoss, defaults.Predicted().logLoss);
  }
}

TEST(RecallModel, StaysNearTheDefaultsForTheLearnerTheyDescribe) {
  RecallModel model;
  Study(model, kFsrs6Defaults, 600, 60);
  for (const std::size_t i : RecallModel::kFitted) {
    EXPECT_NEAR(model.Weights()[i] / kFsrs6Defaults[i], 1, 0.5) << "w" << i;
  }
}

TEST(RecallModel, CountsRetentionOfWordsAskedAgainOnALaterDay) {
  RecallModel model;
  model.Answer("apple", 1, kFirstDay, false);
  model.Answer("apple", 1, kFirstDay, true);            // the same day: not counted
  model.Answer("apple", 1, kFirstDay + days(1), true);  // counted, recalled
  model.Answer("pear", 1, kFirstDay + days(1), true);   // a first answer: not counted
  model.Answer("pear", 1, kFirstDay + days(8), false);  // counted, forgotten
  model.Answer("pear", 3, kFirstDay + days(9), true);   // another mode
  const auto week = model.RetentionOver(1, kFirstDay + days(8), 7);
  EXPECT_EQ(week.asked, 1);
  EXPECT_EQ(week.recalled, 0);
  const auto month = model.RetentionOver(1, kFirstDay + days(8), 30);
  EXPECT_EQ(month.asked, 2);
  EXPECT_EQ(month.recalled, 1);
  EXPECT_EQ(model.RetentionOver(3, kFirstDay + days(9), 30).asked, 0);
}

TEST(RecallModel, CountsTheCardsDueBelowNinetyPercent) {
  RecallModel model;
  model.Answer("apple", 1, kFirstDay, true);  // S 2.3 days
  model.Answer("pear", 1, kFirstDay, false);  // S 0.2 days
  model.Answer("plum", 1, kFirstDay, false);
  const auto all = [](const std::string&) { return true; };
  EXPECT_EQ(model.DueOn(1, kFirstDay, all), 0);
  EXPECT_EQ(model.DueOn(1, kFirstDay + days(1), all), 2);
  EXPECT_EQ(model.DueOn(1, kFirstDay + days(3), all), 3);
  EXPECT_EQ(model.DueOn(1, kFirstDay + days(3), [](const std::string& w) { return w != "plum"; }),
            2);
  EXPECT_EQ(model.DueOn(2, kFirstDay + days(3), all), 0);
}

}  // namespace
