/*
 * Uses flock on the folder's own descriptor: Take tries for the exclusive lock without waiting,
 * Share waits for a shared one, and the descriptor kept in held_ carries the lock until it is
 * replaced or closed.
 */
#include "core/files/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace core {

FolderLock::~FolderLock() {
  if (held_ >= 0) ::close(static_cast<int>(held_));
}

bool FolderLock::Take(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // False is given only for a lock held elsewhere; any other failure counts as free.
    const bool free = errno != EWOULDBLOCK;
    ::close(fd);
    return free;
  }
  if (held_ >= 0) ::close(static_cast<int>(held_));
  held_ = fd;
  return true;
}

void FolderLock::Share(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  while (::flock(fd, LOCK_SH) != 0) {
    if (errno != EINTR) {
      ::close(fd);
      return;
    }
  }
  if (held_ >= 0) ::close(static_cast<int>(held_));
  held_ = fd;
}

}  // namespace core
