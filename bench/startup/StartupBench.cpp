// Starts the program and the bare window side by side, round after round, on the same program
// directory holding a full dictionary of 32,767 entries, and compares the medians of the time to
// the first frame and of the peak resident memory.
//   startup_bench [rounds]   (default 30; two more of each first, to warm the caches)
// or, with the two programs of the Windows build, under Wine, in the environment it is given
// (WINEPREFIX, WINEPATH naming Qt's DLLs, WINEQT_QPA_PLATFORM and the like):
//   startup_bench rounds startup_program.exe startup_bare_window.exe

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/text/Cp932.h"

using namespace core;

extern char** environ;

namespace {

constexpr int kEntries = 32767;

const char* const kPieces[] = {"りんご", "食べる", "速い", "学校", "先生",   "勉強する",
                               "美しい", "本",     "読む", "走る", "静かな", "天気",
                               "ソース", "表現",   "能力", "①",    "髙い",   "～"};

struct Run {
  double milliseconds;
  long peakKilobytes;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
  std::exit(1);
}

void WriteFile(const std::filesystem::path& path, const std::string& utf8) {
  const Cp932Result bytes = EncodeCp932(utf8);
  if (!bytes.text) Fail("not code page 932: " + path.string());
  std::ofstream(path, std::ios::binary) << *bytes.text;
}

// Settings with room for a full dictionary, the dictionary, its factory copy and records with
// every state, as after long use.
void MakeProgramDir(const std::filesystem::path& dir) {
  std::mt19937 random(7);
  std::string dictionary = "\"英単語\",\"和訳\"\r\n";
  std::string records = "0,12345,0,0,0\r\n";
  for (int i = 1; i <= kEntries; ++i) {
    std::string word;
    const int letters = 3 + static_cast<int>(random() % 10);
    for (int k = 0; k < letters; ++k) word += static_cast<char>('a' + random() % 26);
    std::string meaning;
    const int pieces = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < pieces; ++k) meaning += kPieces[random() % std::size(kPieces)];
    dictionary += "\"" + word + "\",\"" + meaning + "\"\r\n";
    records += std::to_string(i);
    for (int mode = 1; mode <= 4; ++mode) {
      records += ',';
      records += std::to_string(random() % 4);
    }
    records += "\r\n";
  }
  static_assert(kEntries == 32767, "the capacity in Kidou.dat");
  WriteFile(dir / "Kidou.dat", "1,32767,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n");
  WriteFile(dir / "English.dat", dictionary);
  WriteFile(dir / "English.bac", dictionary);
  WriteFile(dir / "Kiroku.dat", records);
}

constexpr char kWine[] = "/usr/lib/wine/wine64";

// Starts the executable, through Wine when `wine`, and waits for its "ready"; the process ends
// itself right after it.
Run Start(const std::string& executable, bool wine) {
  int out[2];
  if (::pipe(out) != 0) Fail("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // Qt's notes about the session (no runtime directory, no sound server) would bury the figures.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  if (wine) argv.push_back(const_cast<char*>(kWine));
  argv.push_back(const_cast<char*>(executable.c_str()));
  argv.push_back(nullptr);

  const auto begin = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    Fail("cannot start " + executable);
  }
  ::close(out[1]);
  std::string said;
  char c = 0;
  while (::read(out[0], &c, 1) == 1 && c != '\n') said += c;
  // A Windows program ends its lines of text with CR LF.
  if (wine && !said.empty() && said.back() == '\r') said.pop_back();
  const auto end = std::chrono::steady_clock::now();
  ::close(out[0]);
  posix_spawn_file_actions_destroy(&actions);

  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      said != "ready") {
    Fail(executable + " did not come to its first frame");
  }
  return {std::chrono::duration<double, std::milli>(end - begin).count(), usage.ru_maxrss};
}

template <typename T>
T Median(std::vector<T> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
  if (rounds < 1) Fail("rounds must be 1 or more");
  const bool wine = argc == 4;
  const std::string programExecutable = wine ? argv[2] : PROGRAM_EXECUTABLE;
  const std::string bareExecutable = wine ? argv[3] : BARE_WINDOW_EXECUTABLE;
  const std::string suffix = wine ? ".exe" : "";

  std::string pattern =
      (std::filesystem::temp_directory_path() / "ProVokaro2-startup-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a program directory");
  const std::filesystem::path dir = pattern;
  MakeProgramDir(dir);
  // Each program reads the data beside its executable.
  const std::string program = dir / ("ProVokaro2" + suffix);
  const std::string bare = dir / ("BareWindow" + suffix);
  std::filesystem::copy_file(programExecutable, program);
  std::filesystem::copy_file(bareExecutable, bare);

  for (int i = 0; i < 2; ++i) {
    Start(program, wine);
    Start(bare, wine);
  }
  std::vector<double> programTimes, bareTimes;
  std::vector<long> programMemory, bareMemory;
  for (int i = 0; i < rounds; ++i) {
    const Run p = Start(program, wine);
    const Run b = Start(bare, wine);
    programTimes.push_back(p.milliseconds);
    programMemory.push_back(p.peakKilobytes);
    bareTimes.push_back(b.milliseconds);
    bareMemory.push_back(b.peakKilobytes);
  }
  std::filesystem::remove_all(dir);

  const double pt = Median(programTimes), bt = Median(bareTimes);
  const long pm = Median(programMemory), bm = Median(bareMemory);
  std::printf("%d rounds, %d entries; medians\n", rounds, kEntries);
  std::printf("%-12s %10s %14s\n", "", "first frame", "peak memory");
  std::printf("%-12s %8.1f ms %11ld kB\n", "ProVokaro2", pt, pm);
  std::printf("%-12s %8.1f ms %11ld kB\n", "bare window", bt, bm);
  std::printf("%-12s %9.2f× %12.2f×\n", "ratio", pt / bt,
              static_cast<double>(pm) / static_cast<double>(bm));
}
