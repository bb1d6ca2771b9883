#pragma once

#include <cstdint>

// Lets the writes of this process fail half way, as on a full disk, while it lives: no file may
// grow beyond a few bytes. Only where the system can hold a process to a file size.
class FileSizeLimit {
 public:
  // Whether this system can: POSIX can, Windows cannot.
  static bool Possible();

  FileSizeLimit();
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  std::uint64_t old_ = 0;
};
