#pragma once

#include <functional>
#include <string>

// While it lives, the first rename onto `path` runs `meanwhile` first, as another program would
// in between, and then goes ahead: for a race that no timing hits reliably. Only where the test
// program's own rename stands in for the system's (tests/support/posix/UnrenameableFile.cpp).
class RenameRace {
 public:
  RenameRace(std::string path, std::function<void()> meanwhile);
  ~RenameRace();
  RenameRace(const RenameRace&) = delete;
  RenameRace& operator=(const RenameRace&) = delete;

 private:
  std::string path_;
};
