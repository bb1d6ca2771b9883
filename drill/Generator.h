#pragma once

#include <cstdint>
#include <functional>

namespace drill {

// The question picker's random numbers: uniform single-precision values in [0, 1).
//
// The picker reseeds from the clock at every attempt. A reading is mixed into the state rather
// than taken as the new state, so the draws stay fresh when the clock has not moved since the
// last attempt.
class Generator {
 public:
  // Any reading that changes over time; only its bits matter.
  using Clock = std::function<std::uint64_t()>;

  // The program's generator: seeded from the system clock and reseeded from it.
  Generator();
  // A reproducible generator, for tests and benchmarks: the same seed and the same clock
  // readings give the same draws.
  Generator(std::uint64_t seed, Clock clock);

  // Mixes one clock reading into the state.
  void Reseed();
  // The next value r, 0 <= r < 1: a whole multiple of 2^-24, each equally likely.
  float Draw();

 private:
  Clock clock_;
  std::uint64_t key_;
  std::uint64_t counter_ = 0;
};

// The system clock in nanoseconds.
std::uint64_t SystemClockReading();

}  // namespace drill
