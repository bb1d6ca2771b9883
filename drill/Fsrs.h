#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "drill/Dual.h"

namespace drill {

// FSRS-6, the Free Spaced Repetition Scheduler in its sixth version, as its authors describe it:
// the memory of one entry in one mode is a stability S, the days until the chance of recalling it
// falls to 90 %, and a difficulty D from 1 to 10, and each answer moves both by its grade. Only two
// grades are given here, right (FSRS's Good) and wrong (Again). Time is counted in whole days
// between the learner's calendar days; answers on the same day move the memory by the short-term
// rule and are not predicted.
//
// Written over T, a double or a Dual, so that the derivatives with respect to the weights come with
// the values.

inline constexpr std::size_t kFsrsWeightCount = 21;
template <typename T>
using FsrsWeights = std::array<T, kFsrsWeightCount>;

// The published defaults, fitted to the open spaced-repetition benchmark's learners.
inline constexpr FsrsWeights<double> kFsrs6Defaults = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// The range each weight is kept in, as the published optimiser keeps it.
struct WeightRange {
  double low;
  double high;
};
inline constexpr std::array<WeightRange, kFsrsWeightCount> kFsrs6Ranges = {{
    {0.001, 100},  {0.001, 100},  {0.001, 100}, {0.001, 100}, {1, 10},      {0.001, 4},
    {0.001, 4},    {0.001, 0.75}, {0, 4.5},     {0, 0.8},     {0.001, 3.5}, {0.001, 5},
    {0.001, 0.25}, {0.001, 0.9},  {0, 4},       {0, 1},       {1, 6},       {0, 0.5},
    {0, 0.5},      {0.01, 0.8},   {0.1, 0.8},
}};

template <typename T>
struct Memory {
  T stability{};
  T difficulty{};
};

namespace fsrs_detail {

inline constexpr double kLeastStability = 0.001;
inline constexpr double kMostStability = 36500;
inline constexpr double kLeastFirstStability = 0.1;

// x kept within [low, high]; at a bound the value no longer moves with the weights.
template <typename T>
T Clamp(const T& x, double low, double high) {
  if (Value(x) < low) return T(low);
  if (Value(x) > high) return T(high);
  return x;
}

template <typename T>
T Smaller(const T& a, const T& b) {
  return Value(a) <= Value(b) ? a : b;
}

// FSRS's grades: 1 Again, 3 Good.
inline double Grade(bool right) { return right ? 3 : 1; }

// D0(G) = w4 - e^(w5 (G - 1)) + 1, before it is kept within 1 to 10.
template <typename T>
T RawFirstDifficulty(const FsrsWeights<T>& w, double grade) {
  using std::exp;
  return w[4] - exp(w[5] * (grade - 1)) + 1.0;
}

template <typename T>
T NextDifficulty(const FsrsWeights<T>& w, const T& d, bool right) {
  // The step shrinks as D nears 10, and D reverts a little towards the first difficulty of an
  // easy answer, taken as it is, not kept within 1 to 10.
  const T delta = -w[6] * (Grade(right) - 3);
  const T damped = d + delta * (10.0 - d) / 9.0;
  const T reverted = w[7] * RawFirstDifficulty(w, 4) + (1.0 - w[7]) * damped;
  return Clamp(reverted, 1, 10);
}

}  // namespace fsrs_detail

// The chance of recalling after `days` whole days at stability S:
// (1 + f t / S)^(-w20), where f = 0.9^(-1 / w20) - 1 makes it 0.9 at t = S.
template <typename T>
T Recall(const FsrsWeights<T>& w, int days, const T& stability) {
  using std::pow;
  const T decay = w[20];
  const T factor = pow(0.9, -1.0 / decay) - 1.0;
  const double t = days > 0 ? days : 0;
  return pow(1.0 + factor * t / stability, -decay);
}

// The memory after the first answer: S0 = w0 (wrong) or w2 (right), D0 from the grade.
template <typename T>
Memory<T> FirstMemory(const FsrsWeights<T>& w, bool right) {
  using fsrs_detail::Clamp;
  const T stability =
      Clamp(w[right ? 2 : 0], fsrs_detail::kLeastFirstStability, fsrs_detail::kMostStability);
  return {stability, Clamp(fsrs_detail::RawFirstDifficulty(w, fsrs_detail::Grade(right)), 1, 10)};
}

// The memory after an answer `days` whole days after the one before, which left `before`.
template <typename T>
Memory<T> NextMemory(const FsrsWeights<T>& w, const Memory<T>& before, int days, bool right) {
  using std::exp;
  using std::pow;
  const T& s = before.stability;
  const T& d = before.difficulty;
  T next;
  if (days <= 0) {
    // The same day: S' = S e^(w17 (G - 3 + w18)) S^(-w19), never lower after a right answer.
    T growth = exp(w[17] * (fsrs_detail::Grade(right) - 3 + w[18])) * pow(s, -w[19]);
    if (right && Value(growth) < 1) growth = T(1);
    next = s * growth;
  } else {
    const T r = Recall(w, days, s);
    if (right) {
      // S' = S (e^w8 (11 - D) S^(-w9) (e^(w10 (1 - R)) - 1) + 1)
      next = s * (exp(w[8]) * (11.0 - d) * pow(s, -w[9]) * (exp(w[10] * (1.0 - r)) - 1.0) + 1.0);
    } else {
      // S' = w11 D^(-w12) ((S + 1)^w13 - 1) e^(w14 (1 - R)), no more than S / e^(w17 w18)
      const T lapsed =
          w[11] * pow(d, -w[12]) * (pow(s + 1.0, w[13]) - 1.0) * exp(w[14] * (1.0 - r));
      next = fsrs_detail::Smaller(lapsed, s / exp(w[17] * w[18]));
    }
  }
  return {fsrs_detail::Clamp(next, fsrs_detail::kLeastStability, fsrs_detail::kMostStability),
          fsrs_detail::NextDifficulty(w, d, right)};
}

}  // namespace drill
