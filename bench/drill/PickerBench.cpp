// PickQuestion on a full dictionary of 32767 entries, beside the floor it is measured against:
// one reseed from the system clock and one draw, the least an attempt can cost.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "drill/Picker.h"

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

ModVokaro2 Dictionary(double yellowFilter, double blueFilter) {
  ModVokaro2 m;
  m.CreateTables(kEntries);
  m.WordCount = kEntries;
  m.Mode = 1;
  m.Kidou[kYellowFilterSlot] = yellowFilter;
  m.Kidou[kBlueFilterSlot] = blueFilter;
  return m;
}

ModVokaro2 AllNew() { return Dictionary(2, 3); }

// Below the blue threshold: yellow kept with 1/2, blue with 1/3.
ModVokaro2 HalfYellowHalfBlue() {
  ModVokaro2 m = Dictionary(2, 3);
  for (int i = 1; i <= kEntries; ++i) m.Kiroku(1, i) = i % 2 ? StateYellow : StateBlue;
  m.Tally[StateBlue][1] = kEntries / 2;
  return m;
}

// A nearly mastered mode: blue kept with 1/30, the yellow rest with 1/10.
ModVokaro2 NinetyPercentBlue() {
  ModVokaro2 m = Dictionary(10, 3);
  const int blue = kEntries * 9 / 10;
  for (int i = 1; i <= kEntries; ++i) m.Kiroku(1, i) = i <= blue ? StateBlue : StateYellow;
  m.Tally[StateBlue][1] = static_cast<std::int16_t>(blue);
  return m;
}

// The program's clock, counting its readings: one an attempt.
Generator CountingGenerator(std::uint64_t& readings) {
  return Generator(1, [&readings] {
    ++readings;
    return SystemClockReading();
  });
}

void Pick(benchmark::State& state, ModVokaro2 (*dictionary)()) {
  ModVokaro2 m = dictionary();
  std::uint64_t readings = 0;
  Generator generator = CountingGenerator(readings);
  const std::size_t allocationsBefore = allocations;
  for (auto _ : state) {
    PickQuestion(m, generator);
    benchmark::DoNotOptimize(m.QNo);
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
