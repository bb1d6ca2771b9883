// PickQuestion on a full dictionary of 32767 entries, beside the floor it is measured against:
// one reseed from the system clock and one draw, the least an attempt can cost.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "drill/Picker.h"

using namespace core;
using namespace drill;

namespace {

// Every allocation of the process, so that a pick can show it makes none.
std::size_t allocations = 0;

}  // namespace

// Kept out of line: inlined into a caller, the pairing of malloc and free would look mismatched to
// the compiler's checks.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr std::int16_t kEntries = kMax16;

// A full dictionary in mode 1 and the drill on it.
struct Course {
  ModVokaro2 m;
  DrillState d;
};

Course Dictionary(double yellowFilter, double blueFilter) {
  Course course;
  course.m.CreateTables(kEntries);
  course.m.WordCount = kEntries;
  course.m.Kidou[kYellowFilterSlot] = yellowFilter;
  course.m.Kidou[kBlueFilterSlot] = blueFilter;
  course.d.Mode = 1;
  return course;
}

Course AllNew() { return Dictionary(2, 3); }

// Below the blue threshold: yellow kept with 1/2, blue with 1/3.
Course HalfYellowHalfBlue() {
  Course course = Dictionary(2, 3);
  for (int i = 1; i <= kEntries; ++i) course.m.Kiroku(1, i) = i % 2 ? StateYellow : StateBlue;
  course.d.Tally[StateBlue][1] = kEntries / 2;
  return course;
}

// A nearly mastered mode: blue kept with 1/30, the yellow rest with 1/10.
Course NinetyPercentBlue() {
  Course course = Dictionary(10, 3);
  const int blue = kEntries * 9 / 10;
  for (int i = 1; i <= kEntries; ++i) course.m.Kiroku(1, i) = i <= blue ? StateBlue : StateYellow;
  course.d.Tally[StateBlue][1] = static_cast<std::int16_t>(blue);
  return course;
}

// The program's clock, counting its readings: one an attempt.
Generator CountingGenerator(std::uint64_t& readings) {
  return Generator(1, [&readings] {
    ++readings;
    return SystemClockReading();
  });
}

void Pick(benchmark::State& state, Course (*dictionary)()) {
  Course course = dictionary();
  std::uint64_t readings = 0;
  Generator generator = CountingGenerator(readings);
  const std::size_t allocationsBefore = allocations;
  for (auto _ : state) {
    PickQuestion(course.m, course.d, generator);
    benchmark::DoNotOptimize(course.d.QNo);
  }
  const auto made = static_cast<double>(allocations - allocationsBefore);
  const auto attempts = static_cast<double>(readings);
  state.counters["attempts/pick"] =
      benchmark::Counter(attempts, benchmark::Counter::kAvgIterations);
  state.counters["time/attempt"] =
      benchmark::Counter(attempts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/pick"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(Pick, all_new, AllNew);
BENCHMARK_CAPTURE(Pick, half_yellow_half_blue, HalfYellowHalfBlue);
BENCHMARK_CAPTURE(Pick, ninety_percent_blue, NinetyPercentBlue);

void Floor_ReseedAndDraw(benchmark::State& state) {
  std::uint64_t readings = 0;
  Generator generator = CountingGenerator(readings);
  for (auto _ : state) {
    generator.Reseed();
    benchmark::DoNotOptimize(generator.Draw());
  }
}
BENCHMARK(Floor_ReseedAndDraw);

void Part_Draw(benchmark::State& state) {
  std::uint64_t readings = 0;
  Generator generator = CountingGenerator(readings);
  for (auto _ : state) benchmark::DoNotOptimize(generator.Draw());
}
BENCHMARK(Part_Draw);

void Part_ClockReading(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SystemClockReading());
}
BENCHMARK(Part_ClockReading);

}  // namespace
