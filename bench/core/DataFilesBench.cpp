// The load and the saves of a full dictionary, 32,767 entries, each beside its floor: the least
// any implementation must do with the same file. Loading must at least read the bytes and convert
// them from code page 932 in one iconv call; saving must at least convert, write, sync and rename.
// Each procedure should stay within twice its floor.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/core/RandomWords.h"
#include "core/files/FileIo.h"
#include "core/folder/Backup.h"
#include "core/folder/Commit.h"
#include "core/folder/DataFiles.h"
#include "core/format/DataFormat.h"
#include "core/format/FileNames.h"
#include "core/text/Cp932.h"

using namespace core;

namespace {

constexpr int kEntries = 32767;

// A program directory with a full dictionary and full records, made once for all benchmarks.
struct FullProgramDir {
  FullProgramDir() {
    m.AppDir = MakeBenchFolder();
    m.CreateTables(kEntries);
    std::mt19937 random(2);
    m.Words(0, 0) = "English";
    m.Words(1, 0) = "日本語";
    for (int i = 1; i <= kEntries; ++i) {
      m.Words(0, i) = RandomWord(random);
      m.Words(1, i) = RandomMeaning(random);
      for (int c = 1; c <= 4; ++c) m.Kiroku(c, i) = static_cast<std::int16_t>(random() % 4);
    }
    m.Kiroku(1, 0) = 12345;
    m.WordCount = kEntries;
    if (SaveDictionaryAndRecords(m, saves).error) std::abort();
  }
  ~FullProgramDir() { std::filesystem::remove_all(m.AppDir); }

  std::string Path(const char* name) const { return m.AppDir + name; }

  ModVokaro2 m;
  SaveState saves;
};

FullProgramDir& Dir() {
  static FullProgramDir dir;
  return dir;
}

std::string ReadFloor(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  struct stat info {};
  ::fstat(fd, &info);
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return bytes;
}

// One iconv call into a buffer that is large enough and not cleared first.
std::size_t ConvertFloor(const char* to, const char* from, const std::string& input,
                         std::unique_ptr<char[]>& output) {
  const std::size_t room = input.size() * 3;
  output = std::make_unique_for_overwrite<char[]>(room);
  iconv_t cd = iconv_open(to, from);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* out = output.get();
  std::size_t outLeft = room;
  if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) std::abort();
  iconv_close(cd);
  return room - outLeft;
}

void WriteFloor(const std::string& path, const char* bytes, std::size_t size) {
  const std::string temp = path + ".floor";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (::write(fd, bytes, size) != static_cast<ssize_t>(size) || ::fsync(fd) != 0) std::abort();
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) std::abort();
}

// Into fresh tables, as at startup.
void BM_LoadWordsAtStartup(benchmark::State& state) {
  ModVokaro2 m;
  m.AppDir = Dir().m.AppDir;
  for (auto _ : state) {
    state.PauseTiming();
    m.CreateTables(kEntries);
    state.ResumeTiming();
    if (LoadWords(m, kDictionaryFile)) std::abort();
    benchmark::DoNotOptimize(m.WordCount);
  }
}

// Over a full dictionary, as when the editor reinitialises it.
void BM_LoadWordsOverFullTables(benchmark::State& state) {
  ModVokaro2& m = Dir().m;
  for (auto _ : state) {
    if (LoadWords(m, kDictionaryFile)) std::abort();
    benchmark::DoNotOptimize(m.WordCount);
  }
}

void BM_LoadWordsFloor(benchmark::State& state) {
  const std::string path = Dir().Path("English.dat");
  std::unique_ptr<char[]> text;
  for (auto _ : state) {
    const std::string bytes = ReadFloor(path);
    benchmark::DoNotOptimize(ConvertFloor("UTF-8", "CP932", bytes, text));
  }
}

// English.dat alone, saved as every single file is: the yardstick for the pair below.
void BM_SaveDictionary(benchmark::State& state) {
  for (auto _ : state) {
    if (WriteFileAtomically(Dir().Path("English.dat"),
                            *DictionaryBytes(Dir().m.Words, Dir().m.WordCount)))
      std::abort();
  }
}

// Both files as one commit, journal included.
void BM_SaveDictionaryAndRecords(benchmark::State& state) {
  for (auto _ : state) {
    if (SaveDictionaryAndRecords(Dir().m, Dir().saves).error) std::abort();
  }
}

// A backup of the full folder before a save, pruning included; the clock moves on a minute a
// backup, as saves would come.
void BM_TakeBackup(benchmark::State& state) {
  TimePoint now = std::chrono::system_clock::now();
  for (auto _ : state) {
    if (TakeBackup(Dir().m.AppDir, now, {})) std::abort();
    now += std::chrono::minutes(1);
  }
}

// What every start does before reading when no save was cut short.
void BM_StartupRecoveryCheck(benchmark::State& state) {
  const std::string& folder = Dir().m.AppDir;
  for (auto _ : state) {
    if (RecoverCommit(folder, std::chrono::system_clock::now())) std::abort();
    RemoveLeftovers(folder);
  }
}

void BM_SaveDictionaryFloor(benchmark::State& state) {
  const std::string path = Dir().Path("English.dat");
  const std::string text = *DecodeCp932(ReadFloor(path)).text;
  std::unique_ptr<char[]> bytes;
  for (auto _ : state) {
    const std::size_t size = ConvertFloor("CP932", "UTF-8", text, bytes);
    WriteFloor(path, bytes.get(), size);
  }
}

void BM_SaveRecords(benchmark::State& state) {
  for (auto _ : state) {
    if (SaveRecords(Dir().m, Dir().saves).error) std::abort();
  }
}

void BM_SaveRecordsFloor(benchmark::State& state) {
  const std::string path = Dir().Path("Kiroku.dat");
  const std::string text = ReadFloor(path);
  std::unique_ptr<char[]> bytes;
  for (auto _ : state) {
    const std::size_t size = ConvertFloor("CP932", "UTF-8", text, bytes);
    WriteFloor(path, bytes.get(), size);
  }
}

}  // namespace

BENCHMARK(BM_LoadWordsAtStartup)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWordsOverFullTables)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWordsFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveDictionary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveDictionaryFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveRecords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveRecordsFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveDictionaryAndRecords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TakeBackup)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupRecoveryCheck)->Unit(benchmark::kMicrosecond)->UseRealTime();
