// A word list of 30,000 rows imported into an empty dictionary, beside one LoadWords of the
// dictionary it makes. The import reads and checks the list, appends every row and saves both data
// files as one commit; it should stay within three times that load.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "bench/core/RandomWords.h"
#include "core/folder/DataFiles.h"
#include "core/folder/SaveState.h"
#include "core/format/FileNames.h"
#include "core/text/Cp932.h"
#include "core/wordlist/Import.h"
#include "core/wordlist/WordListFile.h"

using namespace core;

namespace {

constexpr int kRows = 30000;

// A teacher's list, with a header, in UTF-8 and in code page 932, and the dictionary it makes.
struct ListDir {
  ListDir() {
    folder = MakeBenchFolder();
    std::mt19937 random(3);
    std::set<std::string> words;
    std::string list = "英単語,意味\r\n";
    while (static_cast<int>(words.size()) < kRows) {
      const std::string word = RandomWord(random);
      if (!words.insert(word).second) continue;
      const std::string meaning = RandomMeaning(random);
      list += word + ",\"" + meaning + "\"\r\n";
    }
    std::ofstream(folder + "utf8.csv", std::ios::binary) << list;
    std::ofstream(folder + "cp932.csv", std::ios::binary) << *EncodeCp932(list).text;
    std::erase(list, '\r');
    std::ofstream(folder + "utf8-lf.csv", std::ios::binary) << list;
    ModVokaro2 m = Empty();
    Import(m, "utf8.csv");
  }
  ~ListDir() { std::filesystem::remove_all(folder); }

  ModVokaro2 Empty() const {
    ModVokaro2 m;
    m.AppDir = folder;
    m.CreateTables(kMax16);
    m.Words(0, 0) = "英単語";
    m.Words(1, 0) = "意味";
    return m;
  }

  void Import(ModVokaro2& m, const char* list) const {
    auto read = ReadListFile(folder + list);
    ImportPlan plan = PlanImport(m, std::move(std::get<ListContent>(read)), false);
    if (plan.Refused() || static_cast<int>(plan.added.size()) != kRows) std::abort();
    SaveState saves;
    if (CarryOutImport(m, saves, std::move(plan)).error) std::abort();
  }

  std::string folder;
};

ListDir& Dir() {
  static ListDir dir;
  return dir;
}

void ImportIntoEmptyDictionary(benchmark::State& state, const char* list) {
  ModVokaro2 m;
  for (auto _ : state) {
    state.PauseTiming();
    // The tables of the last round are freed here, as LoadWords frees none.
    m = Dir().Empty();
    state.ResumeTiming();
    Dir().Import(m, list);
    benchmark::DoNotOptimize(m.WordCount);
  }
}

void BM_ImportUtf8ListIntoEmptyDictionary(benchmark::State& state) {
  ImportIntoEmptyDictionary(state, "utf8.csv");
}

void BM_ImportCodePage932ListIntoEmptyDictionary(benchmark::State& state) {
  ImportIntoEmptyDictionary(state, "cp932.csv");
}

// The import's own work before the commit: the list read, checked and weighed against the
// dictionary.
void ReadAndPlan(benchmark::State& state, const char* list) {
  const ModVokaro2 m = Dir().Empty();
  for (auto _ : state) {
    auto read = ReadListFile(Dir().folder + list);
    const ImportPlan plan = PlanImport(m, std::move(std::get<ListContent>(read)), false);
    benchmark::DoNotOptimize(plan.added.size());
  }
}

void BM_ReadAndPlanUtf8List(benchmark::State& state) { ReadAndPlan(state, "utf8.csv"); }

// The same list with LF line ends only, as many editors save it.
void BM_ReadAndPlanUtf8ListOfLineFeeds(benchmark::State& state) {
  ReadAndPlan(state, "utf8-lf.csv");
}

// The yardstick: the dictionary the import makes, loaded as at startup.
void BM_LoadWordsOfTheImportedDictionary(benchmark::State& state) {
  ModVokaro2 m = Dir().Empty();
  for (auto _ : state) {
    state.PauseTiming();
    m.CreateTables(kMax16);
    state.ResumeTiming();
    if (LoadWords(m, kDictionaryFile) || m.WordCount != kRows) std::abort();
    benchmark::DoNotOptimize(m.WordCount);
  }
}

}  // namespace

BENCHMARK(BM_LoadWordsOfTheImportedDictionary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadAndPlanUtf8List)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadAndPlanUtf8ListOfLineFeeds)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportUtf8ListIntoEmptyDictionary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportCodePage932ListIntoEmptyDictionary)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
