#include "tests/support/UnrenameableFile.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <mutex>
#include <set>

namespace {

// The paths refused now. A set, so that two files can be held at once; a mutex, because the
// program's start-up reads on a thread of its own.
std::mutex mutex;
std::set<std::string> refused;

bool Refused(const char* to) {
  const std::lock_guard lock(mutex);
  return refused.contains(to);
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
