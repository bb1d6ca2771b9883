#pragma once

#include <functional>
#include <string>
#include <vector>

// What a test can put in a data file's place that is not a regular file and that only some
// systems have, beside the folder that every system has.
struct SpecialFile {
  const char* name;  // for the test listing
  const char* file;  // the data file it stands in for
  std::function<void(const std::string& path)> make;
};

// On POSIX a link to the endless device /dev/zero and a named pipe; none on Windows, which keeps
// its devices and pipes outside the folders.
std::vector<SpecialFile> SpecialFiles();
