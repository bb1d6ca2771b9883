#include "tests/support/UnrenameableFile.h"
#include "tests/support/posix/RenameRace.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace {

// The paths refused now. A set, so that two files can be held at once; a mutex, because the
// program's start-up reads on a thread of its own.
std::mutex mutex;
std::set<std::string> refused;

std::map<std::string, std::function<void()>> races;

bool Refused(const char* to) {
  const std::lock_guard lock(mutex);
  return refused.contains(to);
}

// The race waiting for a rename onto `to`, taken away, or none.
std::function<void()> TakeRace(const char* to) {
  const std::lock_guard lock(mutex);
  const auto race = races.find(to);
  if (race == races.end()) return {};
  std::function<void()> meanwhile = std::move(race->second);
  races.erase(race);
  return meanwhile;
}

}  // namespace

// Stands in for the C library's rename in every program that links this file: the save reaches
// it through RenameFile, and libstdc++'s filesystem::rename too. The real work goes to renameat,
// which the C library keeps apart.
extern "C" int rename(const char* from, const char* to) noexcept {
  if (Refused(to)) {
    errno = UnrenameableFile::Error();
    return -1;
  }
  if (const std::function<void()> meanwhile = TakeRace(to)) meanwhile();
  return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

int UnrenameableFile::Error() { return EBUSY; }

UnrenameableFile::UnrenameableFile(std::string path) : path_(std::move(path)) {
  const std::lock_guard lock(mutex);
  refused.insert(path_);
}

UnrenameableFile::~UnrenameableFile() {
  const std::lock_guard lock(mutex);
  refused.erase(path_);
}

RenameRace::RenameRace(std::string path, std::function<void()> meanwhile) : path_(std::move(path)) {
  const std::lock_guard lock(mutex);
  races[path_] = std::move(meanwhile);
}

RenameRace::~RenameRace() {
  const std::lock_guard lock(mutex);
  races.erase(path_);
}
