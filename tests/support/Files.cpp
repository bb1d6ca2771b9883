#include "tests/support/Files.h"

#include <algorithm>
#include <fstream>

#include "core/files/FolderLock.h"
#include "core/text/Utf8Path.h"

using namespace core;

// In one read of the file's size: character by character, the executables of the program tests
// take seconds, and under Wine minutes.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // Opened at its end, the file gives its size as the position. Where it cannot be opened, tellg
  // gives -1, which becomes 0, and the result is an empty string.
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Only the bytes actually read stay, should the file be shorter by now.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::map<std::string, std::string> Tree(const std::filesystem::path& root,
                                        const std::filesystem::path& unread) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // The lock file of a run on Windows holds nothing, and stays from the first lock on.
    if (Utf8Name(entry.path()) == kLockFile) continue;
    const std::filesystem::path name = std::filesystem::relative(entry.path(), root);
    entries[Utf8Text(name)] = !entry.is_regular_file() ? "<folder>"
                              : name == unread         ? "<not read>"
                                                       : ReadBytes(entry.path());
  }
  return entries;
}
