#include "tests/core/DirectoryReadFailure.h"

#include <dirent.h>
#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <string_view>

namespace {

std::atomic<bool> failing{false};
std::atomic<bool> entryRead{false};

}  // namespace

// Stands in for the C library's readdir, through which std::filesystem lists a folder, and passes
// every call on to it but those that are to fail.
extern "C" dirent* readdir(DIR* folder) {
  using Readdir = dirent* (*)(DIR*);
  static const auto real = reinterpret_cast<Readdir>(::dlsym(RTLD_NEXT, "readdir"));
  if (failing && entryRead) {
    errno = EIO;
    return nullptr;
  }
  dirent* entry = real(folder);
  if (failing && entry) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") entryRead = true;
  }
  return entry;
}

bool DirectoryReadFailure::Possible() { return true; }

DirectoryReadFailure::DirectoryReadFailure() {
  entryRead = false;
  failing = true;
}

DirectoryReadFailure::~DirectoryReadFailure() { failing = false; }
