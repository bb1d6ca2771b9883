#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/ProgramDir.h"

// A file system of its own, in memory and of a given size, mounted on a fresh folder while it
// lives, so that a test meets a full disk as the system makes it. Linux mounts it inside a mount
// namespace of the test process's own, which no mount outlives however the process ends.
class SmallDisk {
 public:
  // Why this process cannot mount one, or nothing when it can. The first call moves the process
  // into its own mount namespace, as root or as a user who is root in a user namespace of its own;
  // a process can move only while it has a single thread.
  static std::optional<std::string> Unavailable();

  explicit SmallDisk(std::uintmax_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // The disk's folder, ending in "/".
  const std::string& Path() const { return dir_.Path(); }
  // The room left on the disk.
  std::uintmax_t Free() const;
  // Takes up the room left but for `bytes`, a whole number of pages, with the file "filler" in
  // the disk's folder.
  void LeaveFree(std::uintmax_t bytes) const;

 private:
  ProgramDir dir_;
};
