#include "tests/core/FolderSyncFailure.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

// 0 while no failure is asked for; else how many syncs of folders go through before they fail.
std::atomic<int> failFrom{0};
std::atomic<int> synced{0};

}  // namespace

// Stands in for the C library's fsync, passing every call on to it but those that are to fail.
extern "C" int fsync(int descriptor) {
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  struct stat info {};
  if (failFrom > 0 && ::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode) &&
      ++synced >= failFrom) {
    errno = EIO;
    return -1;
  }
  return real(descriptor);
}

bool FolderSyncFailure::Possible() { return true; }

FolderSyncFailure::FolderSyncFailure(int first) {
  synced = 0;
  failFrom = first;
}

FolderSyncFailure::~FolderSyncFailure() { failFrom = 0; }
