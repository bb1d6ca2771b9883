#pragma once

// Lets the syncs of folders in this process fail with EIO, as on a failing disk, while it lives:
// all of them, or all from the `first`-th on (1 for the first). The syncs of files go through.
// Only where a test can stand in for the system's call, and where a folder is synced at all.
class FolderSyncFailure {
 public:
  // Whether this system can: POSIX can; Windows syncs no folder.
  static bool Possible();

  explicit FolderSyncFailure(int first = 1);
  ~FolderSyncFailure();
  FolderSyncFailure(const FolderSyncFailure&) = delete;
  FolderSyncFailure& operator=(const FolderSyncFailure&) = delete;
};
