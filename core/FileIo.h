#pragma once

#include <optional>
#include <string>

// Reads a whole file. On failure gives the system's error number.
struct FileBytes {
  std::optional<std::string> bytes;
  int error = 0;
};
FileBytes ReadWholeFile(const std::string& path);

// Replaces the file at `path` with `bytes` so that it is never left torn: the bytes go to a
// temporary file in the same folder, are synced to disk and then renamed over the old file. On
// failure the old file is untouched and the system's error number is returned. A file whose
// write permission is cleared counts as read-only even for a user allowed to override it.
std::optional<int> WriteFileAtomically(const std::string& path, const std::string& bytes);
