#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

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

  // Locks the folder: where the system can lock a folder, the folder itself, which needs no file
  // of its own; on Windows, which locks only files, kLockFile in it. False only when another
  // process holds it: a folder that cannot be opened is left to the reading of its files to
  // report.
  bool Take(const std::string& folder);

  // Shares the lock on the folder with the other holders of a shared one, waiting while anyone
  // holds it alone (Take): for work that many may do at once in a folder, such as making books,
  // but none while another cleans up after such work cut short. A folder that cannot be opened is
  // left to the work to report.
  void Share(const std::string& folder);

 private:
  // The system's handle of what is locked: a file descriptor, or a Windows HANDLE. -1 is neither.
  std::intptr_t held_ = -1;
};

// The file that holds the lock on Windows. It stays in the data folder; only the lock on it ends.
inline constexpr std::string_view kLockFile = "ProVokaro2.lock";

}  // namespace core
