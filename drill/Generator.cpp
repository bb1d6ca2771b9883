#include "drill/Generator.h"

#include <chrono>
#include <utility>

namespace drill {

namespace {

// The odd increment of SplitMix64: a counter stepped by it repeats only after 2^64 steps.
constexpr std::uint64_t kStep = 0x9e3779b97f4a7c15;

// SplitMix64's finaliser: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

}  // namespace

std::uint64_t SystemClockReading() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

Generator::Generator() : Generator(SystemClockReading(), SystemClockReading) {}

Generator::Generator(std::uint64_t seed, Clock clock) : clock_(std::move(clock)), key_(Mix(seed)) {}

void Generator::Reseed() { key_ = Mix(key_ ^ clock_()); }

float Generator::Draw() {
  // The counter moves at every draw, so even a key that a reading failed to change gives a new
  // value.
  counter_ += kStep;
  return static_cast<float>(Mix(counter_ + key_) >> 40) * 0x1p-24f;
}

}  // namespace drill
