#pragma once

// Lets the listing of every folder in this process fail, as on a failing disk, while it lives:
// after the first entry read, each further read of an entry fails with EIO. Only where a test can
// stand in for the system's call.
class DirectoryReadFailure {
 public:
  // Whether this system can: POSIX can, Windows cannot.
  static bool Possible();

  DirectoryReadFailure();
  ~DirectoryReadFailure();
  DirectoryReadFailure(const DirectoryReadFailure&) = delete;
  DirectoryReadFailure& operator=(const DirectoryReadFailure&) = delete;
};
