#include "drill/Picker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace core;
using namespace drill;

namespace {

// A dictionary of `entries` entries, all StateNew in mode 2, both filters 1, and a generator with
// a fixed seed whose clock counts its readings: one an attempt.
class Picking {
 public:
  explicit Picking(std::int16_t entries) {
    m.CreateTables(entries);
    m.WordCount = entries;
    d.Mode = 2;
    SetFilters(1, 1);
  }
  Picking(const Picking&) = delete;
  Picking& operator=(const Picking&) = delete;

  void SetFilters(double yellow, double blue) {
    m.Kidou[kYellowFilterSlot] = yellow;
    m.Kidou[kBlueFilterSlot] = blue;
  }
  void SetStates(int first, int last, std::int16_t state) {
    for (int i = first; i <= last; ++i) m.Kiroku(d.Mode, i) = state;
  }
  void SetBlueSnapshot(std::int16_t blue) { d.Tally[StateBlue][d.Mode] = blue; }

  // Picks with `previous` as the current question and returns the choice.
  std::int16_t PickAfter(std::int16_t previous) {
    d.QNo = previous;
    d.HintCount = 2;
    EXPECT_TRUE(PickQuestion(m, d, generator));
    EXPECT_EQ(d.HintCount, 0);
    return d.QNo;
  }

  ModVokaro2 m;
  DrillState d;
  std::uint64_t readings = 0;
  Generator generator{20240611, [this] { return readings++; }};
};

}  // namespace

TEST(PickQuestion, NeverGivesThePreviousQuestion) {
  Picking p(6);
  p.SetFilters(2, 3);
  p.SetStates(1, 2, StateBlue);
  p.SetStates(3, 4, StateYellow);
  p.m.Kiroku(p.d.Mode, 5) = StateRed;
  p.SetBlueSnapshot(6);
  std::map<int, int> seen;
  std::int16_t previous = 0;
  for (int call = 0; call < 20000; ++call) {
    const std::int16_t q = p.PickAfter(previous);
    ASSERT_NE(q, previous) << "call " << call;
    ASSERT_GE(q, 1);
    ASSERT_LE(q, 6);
    ++seen[q];
    previous = q;
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST(PickQuestion, TwoEntriesAlternateEvenWhenBothAreBlue) {
  Picking p(2);
  p.SetFilters(3, 3);
  p.SetStates(1, 2, StateBlue);
  p.SetBlueSnapshot(2);
  std::int16_t q = p.PickAfter(0);
  for (int call = 0; call < 200; ++call) {
    const std::int16_t next = p.PickAfter(q);
    ASSERT_EQ(next, 3 - q) << "call " << call;
    q = next;
  }
}

TEST(PickQuestion, FiltersOfOneGiveAUniformChoiceOverTheOthers) {
  Picking p(5);
  p.m.Kiroku(p.d.Mode, 1) = StateRed;
  p.m.Kiroku(p.d.Mode, 2) = StateYellow;
  p.m.Kiroku(p.d.Mode, 4) = StateBlue;
  p.m.Kiroku(p.d.Mode, 5) = StateYellow;
  std::map<int, int> seen;
  for (int call = 0; call < 40000; ++call) ++seen[p.PickAfter(3)];
  // 10000 expected each, standard deviation about 87.
  EXPECT_EQ(seen.count(3), 0u);
  for (const int q : {1, 2, 4, 5}) EXPECT_NEAR(seen[q], 10000, 500) << "entry " << q;
}

TEST(PickQuestion, TakesTheFirstCandidateInStateNewOrRed) {
  Picking p(10);
  for (int i = 1; i <= 10; i += 2) p.m.Kiroku(p.d.Mode, i) = StateRed;
  p.SetFilters(5, 5);
  // QNo 0, as at startup, is no entry, so no candidate repeats it.
  for (int call = 0; call < 1000; ++call) p.PickAfter(0);
  EXPECT_EQ(p.readings, 1000u);
}

namespace {

// Entry 1 is the previous question; entries 2 to 1 + references are StateNew and StateRed, taken
// at once; the rest are probes in probeState. The rate at which a probe is picked, relative to a
// reference, is the probability that a drawn probe is kept.
struct FilterCase {
  const char* name;
  std::int16_t probeState;
  int probes;
  int references;
  double yellowFilter;
  double blueFilter;
  std::int16_t blueSnapshot;
  double kept;
};

const FilterCase kFilterCases[] = {
    {"yellow 4", StateYellow, 50, 49, 4, 3, 100, 1.0 / 4},
    {"blue 3 at a snapshot of 80 percent", StateBlue, 50, 49, 4, 3, 80, 1.0 / 3},
    {"blue 3 at a snapshot of 81 percent, live states 50", StateBlue, 50, 49, 4, 3, 81, 1.0 / 30},
    {"blue 3 at 80 percent of 200 entries", StateBlue, 100, 99, 4, 3, 161, 1.0 / 3},
    {"blue 3 at 81 percent of 200 entries", StateBlue, 100, 99, 4, 3, 162, 1.0 / 30},
    {"live states 90 percent blue, snapshot 0", StateBlue, 90, 9, 4, 3, 0, 1.0 / 3},
    {"yellow 2.5, not a whole number", StateYellow, 50, 49, 2.5, 3, 0, 1 / 2.5},
    {"yellow 0", StateYellow, 50, 49, 0, 3, 0, 1},
    {"yellow -2", StateYellow, 50, 49, -2, 3, 0, 1},
    {"blue 0.5", StateBlue, 50, 49, 4, 0.5, 0, 1},
    {"blue 0.5 at 81 percent, a filter of 5", StateBlue, 50, 49, 4, 0.5, 81, 1.0 / 5},
    {"blue -2 at 81 percent", StateBlue, 50, 49, 4, -2, 81, 1},
};

}  // namespace

TEST(PickQuestion, KeepsADrawnEntryWithTheProbabilityOfItsFilter) {
  for (const FilterCase& row : kFilterCases) {
    SCOPED_TRACE(row.name);
    const int entries = 1 + row.references + row.probes;
    Picking p(static_cast<std::int16_t>(entries));
    p.SetFilters(row.yellowFilter, row.blueFilter);
    for (int i = 2; i <= 1 + row.references; ++i) {
      p.m.Kiroku(p.d.Mode, i) = i % 2 ? StateRed : StateNew;
    }
    p.SetStates(2 + row.references, entries, row.probeState);
    p.SetBlueSnapshot(row.blueSnapshot);

    int probePicks = 0;
    int referencePicks = 0;
    for (int call = 0; call < 100000; ++call) {
      const std::int16_t q = p.PickAfter(1);
      ASSERT_NE(q, 1);
      (q > 1 + row.references ? probePicks : referencePicks) += 1;
    }
    const double kept = (static_cast<double>(probePicks) / row.probes) /
                        (static_cast<double>(referencePicks) / row.references);
    // At least about 3000 probe picks in every row: a relative spread of 2 percent at most.
    EXPECT_NEAR(kept, row.kept, 0.12 * row.kept);
  }
}

TEST(PickQuestion, GivesTheOnlyEntryEveryTime) {
  Picking p(1);
  p.SetFilters(3, 3);
  p.SetStates(1, 1, StateBlue);
  p.SetBlueSnapshot(1);
  EXPECT_EQ(p.PickAfter(0), 1);
  EXPECT_EQ(p.PickAfter(1), 1);
  EXPECT_EQ(p.PickAfter(1), 1);
}

// Every entry number a 16-bit count can give in use; every entry but the last is kept almost never.
TEST(PickQuestion, ReachesTheLastEntryOfAFullDictionary) {
  Picking p(kMax16);
  p.SetFilters(1e9, 1e9);
  p.SetStates(1, kMax16 - 1, StateYellow);
  EXPECT_EQ(p.PickAfter(1), kMax16);
}

TEST(PickQuestion, ReportsThatAnEmptyDictionaryHasNoQuestion) {
  Picking p(0);
  p.d.QNo = 0;
  p.d.HintCount = 1;
  EXPECT_FALSE(PickQuestion(p.m, p.d, p.generator));
  EXPECT_EQ(p.d.QNo, 0);
  EXPECT_EQ(p.d.HintCount, 1);
}

TEST(Candidate, LiesInTheDictionaryForEveryDraw) {
  const float below1 = std::nextafter(1.0f, 0.0f);
  for (int w = 1; w <= kMax16; ++w) {
    const auto wordCount = static_cast<std::int16_t>(w);
    ASSERT_EQ(Candidate(wordCount, 0.0f), 1) << "WordCount " << w;
    ASSERT_EQ(Candidate(wordCount, below1), wordCount) << "WordCount " << w;
  }
}

TEST(Candidate, IsComputedInSinglePrecision) {
  struct Row {
    std::int16_t wordCount;
    float r;
    std::int16_t candidate;  // double arithmetic gives one less
  };
  const Row rows[] = {
      {3, 0x1.555554p-2f, 2},  // r just below 1/3
      {5, 0x1.999998p-3f, 2},
      {6, 0x1.aaaaaap-1f, 6},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Candidate(row.wordCount, row.r), row.candidate) << row.wordCount << " x " << row.r;
  }
  EXPECT_EQ(Candidate(10, 0.5f), 6);
}
