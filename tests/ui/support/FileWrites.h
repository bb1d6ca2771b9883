#pragma once

#include <map>
#include <string>
#include <string_view>

// Counts, from its making on, the times each file in a folder is written: closed after writing
// or renamed onto its name, as a save in place or a save through a temporary file ends. A save
// that writes the very bytes the file held is counted as well, where comparing contents sees
// nothing.
class FileWrites {
 public:
  // `folder` in the file system's encoding.
  explicit FileWrites(const std::string& folder);
  ~FileWrites();
  FileWrites(const FileWrites&) = delete;
  FileWrites& operator=(const FileWrites&) = delete;

  // The writes of the file named `name` in the folder so far.
  int Count(std::string_view name);

 private:
  int inotify_;
  std::map<std::string, int, std::less<>> counts_;
};
