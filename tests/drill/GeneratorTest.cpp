/*
 * Tests the generator through clocks the tests control, so that seed and clock reading can be
 * varied one at a time. Equal seeds and readings must repeat the draws, a different reading must
 * change them, and a stopped clock must still give fresh, evenly spread values.
 */
#include "drill/Generator.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

using namespace drill;

namespace {

constexpr std::uint64_t kSeed = 0x5eed;

Generator StoppedClock(std::uint64_t seed, std::uint64_t reading) {
  return Generator(seed, [reading] { return reading; });
}

// One attempt's worth of the picker's use: a reseed, then a draw.
std::vector<float> Attempts(Generator& generator, int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) {
    generator.Reseed();
    values.push_back(generator.Draw());
  }
  return values;
}

}  // namespace

TEST(Generator, SameSeedAndClockReadingsGiveTheSameDraws) {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  // The clock advances a counter of its own on each reading, so the two generators see equal
  // readings even though one runs to its end before the other starts.
  Generator first(kSeed, [&a] { return a += 1000; });
  Generator second(kSeed, [&b] { return b += 1000; });
  EXPECT_EQ(Attempts(first, 1000), Attempts(second, 1000));
}

TEST(Generator, MixesTheClockReadingIn) {
  Generator still = StoppedClock(kSeed, 0);
  Generator other = StoppedClock(kSeed, 1);
  const std::vector<float> a = Attempts(still, 1000);
  const std::vector<float> b = Attempts(other, 1000);
  int same = 0;
  for (std::size_t i = 0; i < a.size(); ++i) same += a[i] == b[i];
  // Unrelated sequences may still agree at a few places by chance, so a handful of matches is
  // allowed.
  EXPECT_LT(same, 5);
}

TEST(Generator, StaysFreshAndUniformWhileTheClockStandsStill) {
  Generator generator = StoppedClock(kSeed, 12345);
  constexpr int kBins = 16;
  constexpr int kPerBin = 10000;
  const std::vector<float> values = Attempts(generator, kBins * kPerBin);
  // 4096 draws from 2^24 values repeat one on average half a time.
  const std::set<float> distinct(values.begin(), values.begin() + 4096);
  EXPECT_GE(distinct.size(), 4090u);
  std::array<int, kBins> bins{};
  for (const float r : values) {
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    // Scales the draw to a bin number, so 0.5 lands in bin 8; the assertion that r is below 1
    // keeps the index under 16.
    ++bins[static_cast<std::size_t>(r * kBins)];
  }
  // The standard deviation of a bin is about 97.
  for (const int count : bins) EXPECT_NEAR(count, kPerBin, 500);
}
