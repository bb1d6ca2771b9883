#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

// Counts, from its making on, the times each file in a folder is written: closed after writing
// or renamed onto its name, as a save in place or a save through a temporary file ends. A save
// that writes the very bytes the file held is counted as well, where comparing contents sees
// nothing. Windows tells of no file being closed: there a file is counted when it is created or
// renamed onto its name, as every save of the program's data files ends.
class FileWrites {
 public:
  // `folder` in UTF-8.
  explicit FileWrites(const std::string& folder);
  ~FileWrites();
  FileWrites(const FileWrites&) = delete;
  FileWrites& operator=(const FileWrites&) = delete;

  // The writes of the file named `name` in the folder so far.
  int Count(std::string_view name);

 private:
  // The system's own watch over the folder.
  struct Watch;
  // Adds the writes told since the last call to counts_.
  void Collect();

  std::unique_ptr<Watch> watch_;
  std::map<std::string, int, std::less<>> counts_;
};
