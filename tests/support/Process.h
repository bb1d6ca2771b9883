#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How long a test waits for a window program it started to reach what it looks for. Only a test
// whose program never gets there waits it out: under Wine, with the whole suite running in
// parallel, a window program's start has taken more than 30 seconds.
inline constexpr std::chrono::seconds kProgramStartLimit{120};

// How a test starts a program: ours, as a learner or a desktop would, or a tool such as CMake.
struct Launch {
  std::filesystem::path program;
  // In UTF-8, after the program's name.
  std::vector<std::string> arguments = {};
  // The current folder the program starts in; where empty, the test's.
  std::filesystem::path folder = {};
  // Variables of the test's own environment changed for the program: set, or unset where nullopt.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment = {};
  // The files its standard output and error are written to; where empty it keeps the test's.
  std::filesystem::path out = {};
  std::filesystem::path err = {};
  // Every rename of the program fails with EBUSY, as when another program holds the file: a save
  // then writes its temporary files and its journal, and replaces nothing. Only where
  // RenamesCanFail().
  bool renamesFail = false;
};

// Whether a test can refuse the renames of a program it starts: Linux can, by a seccomp filter;
// Windows has nothing of the kind for one process.
bool RenamesCanFail();

// A running program, ended when the test lets go of it. A step that cannot be done throws, which
// GoogleTest reports as a failure of the test.
class Process {
 public:
  explicit Process(const Launch& launch);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Whether it still runs.
  bool Running();
  // Waits for its end: its exit status, or nullopt where something else ended it (a signal).
  std::optional<int> Wait();
  // Ends it at once, as a crash or a power cut would.
  void Kill();

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

// A new empty folder under the system's temporary folder, named `prefix` and random characters.
std::filesystem::path MakeTemporaryFolder(const std::string& prefix);
// Makes a named pipe at `path` where the system keeps pipes among the files, as POSIX does;
// false on Windows, which keeps them apart (\\.\pipe\).
bool MakeNamedPipe(const std::filesystem::path& path);
// Removes such a folder with everything in it, once the programs that worked in it have ended.
void RemoveTemporaryFolder(const std::filesystem::path& folder);
