#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drill/Dual.h"
#include "drill/Fsrs.h"

namespace drill {

// What this learner's answers say of their memory: FSRS-6 per entry and mode (a card), which
// predicts the chance of recalling each word on any day, fitted to the learner's own answers.
//
// It starts from the published defaults. Fit moves five of the weights (the first stability after
// a wrong and after a right answer, the growth of stability after a right answer, the stability
// after a lapse, and the shape of the forgetting curve) to those most probable given every answer
// so far and a Gaussian belief around the defaults: Fisher scoring, each step one pass over the
// answers with the exact derivatives of every prediction through its card's whole history. With
// few answers the belief keeps them near the defaults; a learner who forgets much faster or slower
// moves them far within a few hundred answers.
//
// An answer is predicted when it comes on a later day than the card's last, as FSRS predicts; the
// first answer of a card, and those on the day of the one before, only move its memory.
class RecallModel {
 public:
  // The weights it fits, by their index among FSRS-6's 21.
  static constexpr std::array<std::size_t, 5> kFitted = {0, 2, 8, 11, 20};
  static constexpr std::size_t kFittedCount = kFitted.size();

  RecallModel();

  // One answer of `word` in `mode` (1 to 4) on the learner's calendar day `day`: recalled when it
  // was right without a hint. Answers come in the order they were given; the weights stay as they
  // are until the next Fit.
  void Answer(std::string_view word, int mode, std::chrono::sys_days day, bool recalled);

  // Fits the weights to every answer so far, `steps` steps on from where they are, and takes every
  // card's memory anew with them.
  void Fit(int steps);
  // The answers since the last Fit.
  std::size_t Unfitted() const { return answers_.size() - fitted_; }

  // The predicted chance of recalling `word` in `mode` on `day`; none for a card never answered.
  std::optional<double> RecallOn(std::string_view word, int mode, std::chrono::sys_days day) const;

  // The weights as they stand.
  const FsrsWeights<double>& Weights() const { return weights_; }

  // How the predictions of the last Fit's weights went on the answers it was fitted to.
  struct Predictions {
    std::int64_t count = 0;
    std::int64_t recalled = 0;
    double logLoss = 0;          // the mean of -ln p(what happened)
    double constantLogLoss = 0;  // the same for a constant prediction of the share recalled
    // The mean gap between a prediction and the share recalled among the answers predicted alike
    // (in bins of 5 %), weighted by the answers in each.
    double calibrationError = 0;
  };
  const Predictions& Predicted() const { return predicted_; }

  // Answers given at least a day after the card's last, and how many of them were recalled.
  struct Retention {
    std::int64_t asked = 0;
    std::int64_t recalled = 0;
  };
  // Over the `days` days up to `today`, in `mode`.
  Retention RetentionOver(int mode, std::chrono::sys_days today, int days) const;

  // The cards of `mode` due on `day`, a predicted recall below kDueBelow, among the words for
  // which `counted` is true.
  template <typename Counted>
  int DueOn(int mode, std::chrono::sys_days day, Counted counted) const;

  static constexpr double kDueBelow = 0.9;

 private:
  struct Card {
    Memory<double> memory;
    std::chrono::sys_days day{};
  };
  struct Given {
    std::uint32_t card;
    std::chrono::sys_days day;
    bool recalled;
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  const Card* Find(std::string_view word, int mode) const;
  void Take(Card& card, std::chrono::sys_days day, bool recalled) const;

  std::unordered_map<std::string, std::array<std::size_t, 4>> index_;
  std::vector<Card> cards_;
  std::vector<Given> answers_;
  std::size_t fitted_ = 0;
  // The fitted weights, each as its logarithm but w8 (itself in an exponent), and all 21 as they
  // stand.
  std::array<double, kFittedCount> fit_{};
  FsrsWeights<double> weights_ = kFsrs6Defaults;
  Predictions predicted_;
  std::map<std::chrono::sys_days, std::array<Retention, 4>> retention_;
};

template <typename Counted>
int RecallModel::DueOn(int mode, std::chrono::sys_days day, Counted counted) const {
  int due = 0;
  for (const auto& [word, cards] : index_) {
    const std::size_t at = cards[static_cast<std::size_t>(mode - 1)];
    if (at == kNone || !counted(word)) continue;
    const Card& card = cards_[at];
    if (Recall(weights_, static_cast<int>((day - card.day).count()), card.memory.stability) <
        kDueBelow) {
      ++due;
    }
  }
  return due;
}

}  // namespace drill
