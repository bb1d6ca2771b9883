/*
 * Holds an exclusive flock through an open folder descriptor; -1 means none is held, and closing
 * the descriptor releases the lock.
 */
#include "core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  // Any lock held before passes to the other object, whose destructor releases it.
  std::swap(fd_, other.fd_);
  return *this;
}

bool FolderLock::Take(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Only EWOULDBLOCK means the lock is held elsewhere.
    const bool free = errno != EWOULDBLOCK;
    ::close(fd);
    return free;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return true;
}
