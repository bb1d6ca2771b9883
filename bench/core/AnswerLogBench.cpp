// The answer log beside a full dictionary of 32,767 entries: what an answer costs the window's
// thread, how long its line takes to reach the disk on the worker (in the temporary folder, and on
// a tmpfs where /dev/shm is one), and a start's replay of 10,000 logged answers beside one
// LoadWords of the dictionary, which it should stay within three times of.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/core/RandomWords.h"
#include "core/books/BookSession.h"
#include "core/folder/AnswerLog.h"
#include "core/folder/DataFiles.h"
#include "core/folder/Startup.h"
#include "core/format/FileNames.h"
#include "core/text/Utf8Path.h"

using namespace core;

namespace {

constexpr int kEntries = 32767;
constexpr int kLoggedAnswers = 10000;

using Clock = std::chrono::steady_clock;

// A data folder under `root` with a full dictionary and its records, saved.
std::string MakeFolder(const std::filesystem::path& root) {
  std::string pattern = (root / "ProVokaro2-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  const std::string folder = pattern + "/";
  ModVokaro2 m;
  SaveState saves;
  m.AppDir = folder;
  m.CreateTables(kEntries);
  std::mt19937 random(3);
  m.Words(0, 0) = "English";
  m.Words(1, 0) = "日本語";
  for (int i = 1; i <= kEntries; ++i) {
    m.Words(0, i) = RandomWord(random);
    m.Words(1, i) = RandomMeaning(random);
  }
  m.WordCount = kEntries;
  if (SaveDictionaryAndRecords(m, saves).error) std::abort();
  if (WriteFileAtomically(folder + "Kidou.dat", "1,32767,1,1,,\r\n,,,,,\r\n,,,,,\r\n"))
    std::abort();
  return folder;
}

// The median and the 99th percentile of the samples, in microseconds.
void Report(benchmark::State& state, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  state.counters["median_us"] = samples[samples.size() / 2];
  state.counters["p99_us"] = samples[samples.size() * 99 / 100];
}

double Microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// What the window's thread does for one answer: the session counts it and hands its line to the
// log's worker.
void BM_AnswerOnTheWindowsThread(benchmark::State& state) {
  const std::string folder = MakeFolder(std::filesystem::temp_directory_path());
  std::vector<double> samples;
  {
    ModVokaro2 m;
    BookSession session(m, folder);
    session.Hold(StartUp(m, folder));
    std::int16_t row = 1;
    for (auto _ : state) {
      const auto start = Clock::now();
      session.Answered({Answer::Kind::Counted, 2, row, m.Kiroku(1, 0), m.Kiroku(1, 0)});
      samples.push_back(Microseconds(Clock::now() - start));
      row = static_cast<std::int16_t>(row % kEntries + 1);
    }
  }
  Report(state, std::move(samples));
  std::filesystem::remove_all(folder);
}

// From an answer to its line synced, one answer at a time as a learner gives them.
void AppendAndSync(benchmark::State& state, const std::filesystem::path& root) {
  const std::string folder = MakeFolder(root);
  std::vector<double> samples;
  {
    ModVokaro2 m;
    BookSession session(m, folder);
    session.Hold(StartUp(m, folder));
    for (auto _ : state) {
      const auto start = Clock::now();
      session.Answered({Answer::Kind::Promoted, 2, 1, 0, 2});
      session.WaitUntilLogged();
      samples.push_back(Microseconds(Clock::now() - start));
    }
  }
  Report(state, std::move(samples));
  std::filesystem::remove_all(folder);
}

void BM_AppendAndSyncOnTheDisk(benchmark::State& state) {
  AppendAndSync(state, std::filesystem::temp_directory_path());
}

void BM_AppendAndSyncOnTmpfs(benchmark::State& state) {
  if (!std::filesystem::is_directory("/dev/shm")) {
    state.SkipWithError("no /dev/shm");
    return;
  }
  AppendAndSync(state, "/dev/shm");
}

// A folder whose log holds 10,000 answers over the whole dictionary: the tables as a start reads
// them, and the log's bytes to put back before each replay.
struct LoggedFolder {
  LoggedFolder() : folder(MakeFolder(std::filesystem::temp_directory_path())) {
    const Start start = StartUp(m, folder);
    if (start.outcome != StartOutcome::Run) std::abort();
    files = start.saves.files;
    std::string bytes = AnswerLogHeader(files);
    std::mt19937 random(5);
    Table<std::int16_t, 5> states = m.Kiroku;
    for (int i = 0; i < kLoggedAnswers; ++i) {
      const auto row = static_cast<std::int16_t>(random() % kEntries + 1);
      const auto total = static_cast<std::int16_t>(i);
      bytes += AnswerLogLine({"2026-12-20 21:30:05",
                              LoggedChange::Kind::Counted,
                              2,
                              row,
                              m.Words(0, row),
                              total,
                              static_cast<std::int16_t>(total + 1),
                              {}});
      const std::int16_t before = states(2, row);
      states(2, row) = ValueAfter(Answer::Kind::Promoted, before);
      bytes += AnswerLogLine({"2026-12-20 21:30:05",
                              LoggedChange::Kind::Promoted,
                              2,
                              row,
                              m.Words(0, row),
                              before,
                              states(2, row),
                              {}});
    }
    log = std::move(bytes);
  }
  ~LoggedFolder() { std::filesystem::remove_all(folder); }

  std::string folder;
  ModVokaro2 m;
  FilesIdentity files;
  std::string log;
};

LoggedFolder& Logged() {
  static LoggedFolder logged;
  return logged;
}

// Read, checked and applied, beside the load of the dictionary it applies to.
void BM_ReplayTenThousandAnswers(benchmark::State& state) {
  LoggedFolder& logged = Logged();
  ModVokaro2 m;
  for (auto _ : state) {
    state.PauseTiming();
    m = logged.m;
    if (WriteFileAtomically(logged.folder + std::string(kAnswerLogFile), logged.log)) std::abort();
    state.ResumeTiming();
    const Replay replay = ReplayAnswerLog(m, logged.files);
    if (replay.questions != kLoggedAnswers) std::abort();
  }
}

void BM_LoadWordsOfTheSameDictionary(benchmark::State& state) {
  LoggedFolder& logged = Logged();
  ModVokaro2 m = logged.m;
  for (auto _ : state) {
    if (LoadWords(m, kDictionaryFile)) std::abort();
    benchmark::DoNotOptimize(m.WordCount);
  }
}

}  // namespace

BENCHMARK(BM_AnswerOnTheWindowsThread)->Iterations(20000)->UseRealTime();
BENCHMARK(BM_AppendAndSyncOnTheDisk)->Iterations(300)->UseRealTime();
BENCHMARK(BM_AppendAndSyncOnTmpfs)->Iterations(2000)->UseRealTime();
BENCHMARK(BM_ReplayTenThousandAnswers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWordsOfTheSameDictionary)->Unit(benchmark::kMillisecond)->UseRealTime();
