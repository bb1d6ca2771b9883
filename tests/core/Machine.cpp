#include "tests/core/Machine.h"

#include <fstream>
#include <iterator>

#include "core/Utf8Path.h"

namespace fs = std::filesystem;

const std::map<std::string, std::string> kDelivered = {
    {"Kidou.dat", "0,10000,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n"},
    {"English.dat", "\"English\",\"delivered\"\r\n"},
    {"English.bac", "\"English\",\"factory\"\r\n"},
};

std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string bytes = "<folder>";
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    entries[Utf8Text(fs::relative(entry.path(), root))] = bytes;
  }
  return entries;
}

Machine::Machine() {
  fs::create_directories(Utf8Path(At("/prefix/bin")));
  Write("/prefix/bin/provokaro2", "");
  fs::create_directories(Utf8Path(At("/prefix/share/provokaro2/wav")));
  for (const auto& [name, bytes] : kDelivered) Write("/prefix/share/provokaro2/" + name, bytes);
  fs::create_directory(Utf8Path(At("/home")));
}

fs::path Machine::Root() const { return Utf8Path(dir_.Path()); }

std::string Machine::At(const std::string& path) const {
  return path.starts_with('/') ? dir_.Path() + path.substr(1) : path;
}

void Machine::Write(const std::string& path, const std::string& bytes) const {
  std::ofstream(Utf8Path(At(path)), std::ios::binary) << bytes;
}

std::string Machine::Read(const std::string& path) const {
  std::ifstream in(Utf8Path(At(path)), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
