#include "tests/support/Files.h"

#include <fstream>
#include <iterator>

#include "core/Utf8Path.h"

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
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
