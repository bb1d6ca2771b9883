#pragma once

#include <string>

// Holds the data folder for this run, so that a second copy of the program on the same folder
// cannot write its own row order over the first one's. The system drops the lock when the process
// ends, however it ends, so a crash never leaves a lock behind to clear by hand.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Locks the folder itself, which needs no file of its own. False only when another process
  // holds it: a folder that cannot be opened is left to the reading of its files to report.
  bool Take(const std::string& folder);

 private:
  int fd_ = -1;
};
