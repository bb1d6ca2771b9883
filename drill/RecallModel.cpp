#include "drill/RecallModel.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace drill {

namespace {

using Number = Dual<RecallModel::kFittedCount>;
using Matrix = std::array<std::array<double, RecallModel::kFittedCount>, RecallModel::kFittedCount>;
using Vector = std::array<double, RecallModel::kFittedCount>;

// w8 sits in an exponent already; the others are fitted as their logarithms, which keeps them
// positive and makes a step a factor.
constexpr bool kAsLogarithm[] = {true, true, false, true, true};
// How far the belief lets each weight stray from its default before any answer: one standard
// deviation, a factor e^σ for the logarithms. Wide enough for a learner who forgets several times
// faster or slower than the defaults say, narrow enough that a few answers move little.
constexpr double kPriorSpread[] = {1.0, 1.0, 0.5, 0.7, 0.5};
// The most a step moves a weight: a factor e for the logarithms, so that one step on a few
// surprising answers cannot throw the weights far.
constexpr double kLongestStep = 1.0;
// What one prediction may be at most sure of, so that one surprise is a large step, not an
// endless one.
constexpr double kSurest = 1e-4;

double Belief(double weight, std::size_t k) { return kAsLogarithm[k] ? std::log(weight) : weight; }

// The 21 weights at `fit`, each fitted one carrying its derivatives. Beyond the published range a
// weight stops there, and no longer moves with the fit.
FsrsWeights<Number> WeightsAt(const Vector& fit) {
  FsrsWeights<Number> w;
  for (std::size_t i = 0; i < kFsrsWeightCount; ++i) w[i] = Number(kFsrs6Defaults[i]);
  for (std::size_t k = 0; k < RecallModel::kFittedCount; ++k) {
    const std::size_t i = RecallModel::kFitted[k];
    Number weight = Number::Variable(fit[k], k);
    if (kAsLogarithm[k]) weight = exp(weight);
    if (weight.v < kFsrs6Ranges[i].low) weight = Number(kFsrs6Ranges[i].low);
    if (weight.v > kFsrs6Ranges[i].high) weight = Number(kFsrs6Ranges[i].high);
    w[i] = weight;
  }
  return w;
}

// The solution of a x = b for a symmetric positive definite a (Cholesky).
Vector Solve(Matrix a, Vector b) {
  constexpr std::size_t n = RecallModel::kFittedCount;
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t k = 0; k < j; ++k) a[j][j] -= a[j][k] * a[j][k];
    a[j][j] = std::sqrt(a[j][j]);
    for (std::size_t i = j + 1; i < n; ++i) {
      for (std::size_t k = 0; k < j; ++k) a[i][j] -= a[i][k] * a[j][k];
      a[i][j] /= a[j][j];
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t k = 0; k < i; ++k) b[i] -= a[i][k] * b[k];
    b[i] /= a[i][i];
  }
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t k = i + 1; k < n; ++k) b[i] -= a[k][i] * b[k];
    b[i] /= a[i][i];
  }
  return b;
}

}  // namespace

RecallModel::RecallModel() {
  for (std::size_t k = 0; k < kFittedCount; ++k) fit_[k] = Belief(kFsrs6Defaults[kFitted[k]], k);
}

const RecallModel::Card* RecallModel::Find(std::string_view word, int mode) const {
  assert(mode >= 1 && mode <= 4);
  const auto found = index_.find(std::string(word));
  if (found == index_.end()) return nullptr;
  const std::size_t at = found->second[static_cast<std::size_t>(mode - 1)];
  return at == kNone ? nullptr : &cards_[at];
}

std::optional<double> RecallModel::RecallOn(std::string_view word, int mode,
                                            std::chrono::sys_days day) const {
  const Card* card = Find(word, mode);
  if (!card) return std::nullopt;
  return Recall(weights_, static_cast<int>((day - card->day).count()), card->memory.stability);
}

void RecallModel::Take(Card& card, std::chrono::sys_days day, bool recalled) const {
  // A clock set back is taken as the same day.
  card.memory = NextMemory(weights_, card.memory,
                           std::max(0, static_cast<int>((day - card.day).count())), recalled);
  card.day = day;
}

void RecallModel::Answer(std::string_view word, int mode, std::chrono::sys_days day,
                         bool recalled) {
  assert(mode >= 1 && mode <= 4);
  auto [entry, made] = index_.try_emplace(std::string(word));
  if (made) entry->second.fill(kNone);
  std::size_t& at = entry->second[static_cast<std::size_t>(mode - 1)];
  if (at == kNone) {
    at = cards_.size();
    cards_.push_back({FirstMemory(weights_, recalled), day});
  } else {
    Card& card = cards_[at];
    if (day > card.day) {
      Retention& counted = retention_[day][static_cast<std::size_t>(mode - 1)];
      ++counted.asked;
      if (recalled) ++counted.recalled;
    }
    Take(card, day, recalled);
  }
  answers_.push_back({static_cast<std::uint32_t>(at), day, recalled});
}

void RecallModel::Fit(int steps) {
  for (int step = 0; step < steps; ++step) {
    const FsrsWeights<Number> w = WeightsAt(fit_);
    std::vector<Memory<Number>> memories(cards_.size());
    std::vector<std::chrono::sys_days> days(cards_.size());
    std::vector<bool> met(cards_.size(), false);
    // The belief about the weights before any answer, as the first information and pull.
    Vector gradient{};
    Matrix information{};
    for (std::size_t k = 0; k < kFittedCount; ++k) {
      const double precision = 1 / (kPriorSpread[k] * kPriorSpread[k]);
      information[k][k] = precision;
      gradient[k] = -precision * (fit_[k] - Belief(kFsrs6Defaults[kFitted[k]], k));
    }
    for (const Given& given : answers_) {
      if (!met[given.card]) {
        memories[given.card] = FirstMemory(w, given.recalled);
        days[given.card] = given.day;
        met[given.card] = true;
        continue;
      }
      const int elapsed = std::max(0, static_cast<int>((given.day - days[given.card]).count()));
      if (elapsed > 0) {
        const Number r = Recall(w, elapsed, memories[given.card].stability);
        const double p = std::clamp(r.v, kSurest, 1 - kSurest);
        // The score of the log-likelihood and its information, each through the prediction.
        const double surprise = ((given.recalled ? 1 : 0) - p) / (p * (1 - p));
        const double weight = 1 / (p * (1 - p));
        for (std::size_t i = 0; i < kFittedCount; ++i) {
          gradient[i] += surprise * r.d[i];
          for (std::size_t j = 0; j < kFittedCount; ++j) {
            information[i][j] += weight * r.d[i] * r.d[j];
          }
        }
      }
      memories[given.card] = NextMemory(w, memories[given.card], elapsed, given.recalled);
      days[given.card] = given.day;
    }
    Vector move = Solve(information, gradient);
    for (std::size_t k = 0; k < kFittedCount; ++k) {
      fit_[k] += std::clamp(move[k], -kLongestStep, kLongestStep);
    }
  }

  // The weights as fitted, every card's memory under them, and how their predictions went.
  const FsrsWeights<Number> fitted = WeightsAt(fit_);
  for (std::size_t i = 0; i < kFsrsWeightCount; ++i) weights_[i] = fitted[i].v;
  constexpr int kBins = 20;
  std::array<double, kBins> binPredicted{};
  std::array<double, kBins> binRecalled{};
  Predictions told;
  double loss = 0;
  std::vector<bool> met(cards_.size(), false);
  for (const Given& given : answers_) {
    Card& card = cards_[given.card];
    if (!met[given.card]) {
      card = {FirstMemory(weights_, given.recalled), given.day};
      met[given.card] = true;
      continue;
    }
    const int elapsed = static_cast<int>((given.day - card.day).count());
    if (elapsed > 0) {
      const double p =
          std::clamp(Recall(weights_, elapsed, card.memory.stability), kSurest, 1 - kSurest);
      ++told.count;
      if (given.recalled) ++told.recalled;
      loss -= std::log(given.recalled ? p : 1 - p);
      const auto bin = std::min<std::size_t>(static_cast<std::size_t>(p * kBins), kBins - 1);
      binPredicted[bin] += p;
      binRecalled[bin] += given.recalled ? 1 : 0;
    }
    Take(card, given.day, given.recalled);
  }
  if (told.count > 0) {
    const double n = static_cast<double>(told.count);
    told.logLoss = loss / n;
    const double share = std::clamp(static_cast<double>(told.recalled) / n, kSurest, 1 - kSurest);
    told.constantLogLoss = -(share * std::log(share) + (1 - share) * std::log(1 - share));
    for (int b = 0; b < kBins; ++b) {
      told.calibrationError += std::abs(binPredicted[b] - binRecalled[b]) / n;
    }
  }
  predicted_ = told;
  fitted_ = answers_.size();
}

RecallModel::Retention RecallModel::RetentionOver(int mode, std::chrono::sys_days today,
                                                  int days) const {
  Retention total;
  for (auto it = retention_.lower_bound(today - std::chrono::days(days - 1));
       it != retention_.end() && it->first <= today; ++it) {
    const Retention& day = it->second[static_cast<std::size_t>(mode - 1)];
    total.asked += day.asked;
    total.recalled += day.recalled;
  }
  return total;
}

}  // namespace drill
