#include "tests/support/Files.h"

#include <fstream>

#include "core/Utf8Path.h"

// In one read of the file's size: character by character, the executables of the program tests
// take seconds, and under Wine minutes.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::map<std::string, std::string> Tree(const std::filesystem::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    entries[Utf8Text(std::filesystem::relative(entry.path(), root))] =
        entry.is_regular_file() ? ReadBytes(entry.path()) : "<folder>";
  }
  return entries;
}
