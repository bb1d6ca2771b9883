#pragma once

#include <string>

// While it lives, a rename onto the file at `path` fails as the system refuses it when another
// program holds the file: the last step of a save, after its temporary file and its journal are
// written. Reading the file, and every other rename, go on as before.
//
// On Windows the file is held open without leave to delete it, as a virus scanner or a backup
// tool holds it; elsewhere the test program's own rename refuses it, since no system lets a user
// refuse a rename over one file while still letting the folder be written. `path` must be the
// path a save renames onto, as written there (the data folder followed by the file's name).
class UnrenameableFile {
 public:
  explicit UnrenameableFile(std::string path);
  ~UnrenameableFile();
  UnrenameableFile(const UnrenameableFile&) = delete;
  UnrenameableFile& operator=(const UnrenameableFile&) = delete;

  // The error number the refused rename gives: EBUSY, or on Windows EACCES, which MoveFileExW
  // gives for a file in use.
  static int Error();

 private:
  std::string path_;
  void* handle_ = nullptr;  // Windows' handle on the file
};
