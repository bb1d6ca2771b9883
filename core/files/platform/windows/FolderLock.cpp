#include "core/files/FolderLock.h"

#include <windows.h>

#include "core/platform/windows/WideText.h"

namespace core {

namespace {

HANDLE Held(std::intptr_t held) { return reinterpret_cast<HANDLE>(held); }

HANDLE OpenLockFile(const std::string& folder) {
  return CreateFileW(WidePath(folder + std::string(kLockFile)).c_str(),
                     GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

FolderLock::~FolderLock() {
  if (Held(held_) != INVALID_HANDLE_VALUE) CloseHandle(Held(held_));
}

// Windows locks byte ranges of files only, and a lock taken through one handle bars every other
// handle, in this process or another, until that handle is closed.
bool FolderLock::Take(const std::string& folder) {
  const HANDLE file = OpenLockFile(folder);
  if (file == INVALID_HANDLE_VALUE) return true;
  OVERLAPPED first{};
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first)) {
    const bool free = GetLastError() != ERROR_LOCK_VIOLATION;
    CloseHandle(file);
    return free;
  }
  if (Held(held_) != INVALID_HANDLE_VALUE) CloseHandle(Held(held_));
  held_ = reinterpret_cast<std::intptr_t>(file);
  return true;
}

void FolderLock::Share(const std::string& folder) {
  const HANDLE file = OpenLockFile(folder);
  if (file == INVALID_HANDLE_VALUE) return;
  OVERLAPPED first{};
  if (!LockFileEx(file, 0, 0, 1, 0, &first)) {
    CloseHandle(file);
    return;
  }
  if (Held(held_) != INVALID_HANDLE_VALUE) CloseHandle(Held(held_));
  held_ = reinterpret_cast<std::intptr_t>(file);
}

}  // namespace core
