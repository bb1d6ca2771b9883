/*
 * Checks the memory formulas in three ways: against a table of reference values, against the rule
 * that recall is 0.9 once the elapsed days equal the stability, and against numerical derivatives.
 * The table is replayed in file order, each answer starting from the memory the previous answer of
 * its sequence left. The derivative test runs one fixed history with plain numbers and with dual
 * numbers and compares the slopes.
 */
#include "drill/Fsrs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace drill;

namespace {

// The lines of fixtures/fsrs6_reference.tsv, split at their tabs, its comments left out.
std::vector<std::vector<std::string>> ReferenceLines() {
  std::ifstream file(std::filesystem::path(FIXTURE_DIR) / "fsrs6_reference.tsv");
  std::vector<std::vector<std::string>> lines;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    lines.push_back(fields);
  }
  return lines;
}

FsrsWeights<double> WeightsOf(const std::string& list) {
  FsrsWeights<double> w{};
  std::stringstream in(list);
  std::string number;
  for (double& weight : w) {
    std::getline(in, number, ',');
    weight = std::stod(number);
  }
  return w;
}

::testing::AssertionResult Near(double actual, double expected) {
  // The tolerance is relative, one part in a million, so an expected 2.0 allows an error of
  // 0.000002, while an expected 0 would demand exact equality.
  if (std::abs(actual - expected) <= 1e-6 * std::abs(expected)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " where the reference has " << expected;
}

TEST(Fsrs, FollowsThePublicImplementationsAnswerByAnswer) {
  std::map<std::string, FsrsWeights<double>> sets;
  std::map<std::pair<std::string, std::string>, Memory<double>> memories;
  int answers = 0;
  for (const auto& f : ReferenceLines()) {
    if (f[0] == "weights") {
      // A set has to be defined above the answers that use it, because sets.at throws for a name
      // not yet read.
      sets[f[1]] = WeightsOf(f[2]);
      continue;
    }
    ASSERT_EQ(f.size(), 7u);
    const FsrsWeights<double>& w = sets.at(f[0]);
    const bool right = f[2] == "right";
    const int days = std::stoi(f[3]);
    const auto key = std::make_pair(f[0], f[1]);
    SCOPED_TRACE("set " + f[0] + ", sequence " + f[1] + ", " + f[2] + " after " + f[3] + " days");
    Memory<double> next;
    // A dash in the recall column marks the first answer of a sequence: there is no earlier memory
    // to recall from, so the state comes from the weights and the answer alone.
    if (f[4] == "-") {
      next = FirstMemory(w, right);
    } else {
      const Memory<double>& before = memories.at(key);
      if (days > 0) {
        EXPECT_TRUE(Near(Recall(w, days, before.stability), std::stod(f[4])));
      }
      next = NextMemory(w, before, days, right);
    }
    EXPECT_TRUE(Near(next.stability, std::stod(f[5])));
    EXPECT_TRUE(Near(next.difficulty, std::stod(f[6])));
    // Keyed by set and sequence together, so sequences of the same name under different weights
    // don't mix.
    memories[key] = next;
    ++answers;
  }
  // Guards against a pass with nothing compared: a file that fails to open yields no lines, and
  // the loop would then check nothing.
  EXPECT_EQ(answers, 98);
}

TEST(Fsrs, RecallIsNinetyPercentAtTheStability) {
  for (const double decay : {0.1, 0.1542, 0.5, 0.8}) {
    FsrsWeights<double> w = kFsrs6Defaults;
    w[20] = decay;
    EXPECT_NEAR(Recall(w, 10, 10.0), 0.9, 1e-12) << "decay " << decay;
    EXPECT_EQ(Recall(w, 0, 10.0), 1.0);
  }
}

// The derivatives that teach the model a learner are those of the formulas themselves: each one
// agrees with the difference quotient of the plain values.
TEST(Fsrs, CarriesItsDerivativesWithTheValues) {
  static constexpr std::size_t kLearnt[] = {0, 2, 8, 11, 20};
  const auto run = [](const FsrsWeights<double>& plain, int seed) {
    FsrsWeights<Dual<5>> w;
    for (std::size_t i = 0; i < kFsrsWeightCount; ++i) w[i] = plain[i];
    // Marks the k-th learnt weight as the variable of derivative slot k, so r.d[k] below belongs
    // to weight kLearnt[k].
    for (std::size_t k = 0; k < 5; ++k) w[kLearnt[k]] = Dual<5>::Variable(plain[kLearnt[k]], k);
    Memory<Dual<5>> m = FirstMemory(w, seed % 2 == 0);
    const int days[] = {0, 1, 3, 0, 9, 2};
    const bool right[] = {true, false, true, true, false, true};
    // The seed rotates the right and wrong answers against the same days: seed 1 starts the loop
    // at right[1], which is false, and wraps to right[0] at the end.
    for (int i = 0; i < 6; ++i) m = NextMemory(w, m, days[i], right[(i + seed) % 6]);
    return Recall(w, 4, m.stability);
  };
  for (int seed = 0; seed < 2; ++seed) {
    const Dual<5> r = run(kFsrs6Defaults, seed);
    for (std::size_t k = 0; k < 5; ++k) {
      FsrsWeights<double> up = kFsrs6Defaults;
      FsrsWeights<double> down = kFsrs6Defaults;
      const double h = 1e-6 * kFsrs6Defaults[kLearnt[k]];
      up[kLearnt[k]] += h;
      down[kLearnt[k]] -= h;
      // A central difference, stepping a millionth of the weight to either side. Its own rounding
      // error is why the check allows an absolute part as well: a quotient of 2 may differ by
      // about 0.0002.
      const double quotient = (run(up, seed).v - run(down, seed).v) / (2 * h);
      EXPECT_NEAR(r.d[k], quotient, 1e-6 + 1e-4 * std::abs(quotient))
          << "weight " << kLearnt[k] << ", seed " << seed;
    }
  }
}

}  // namespace
