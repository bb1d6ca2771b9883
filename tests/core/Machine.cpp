/*
 * Builds a small installed tree in a temporary folder, then lets tests read and write in it by
 * paths that At maps from the machine's root to the real folder.
 */
#include "tests/core/Machine.h"

#include "core/text/Utf8Path.h"

using namespace core;

namespace fs = std::filesystem;

const std::map<std::string, std::string> kDelivered = {
    {"Kidou.dat", "0,10000,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n"},
    {"English.dat", "\"English\",\"delivered\"\r\n"},
    {"English.bac", "\"English\",\"factory\"\r\n"},
};

Machine::Machine() {
  fs::create_directories(Utf8Path(At("/prefix/bin")));
  Write("/prefix/bin/provokaro2", "");
  fs::create_directories(Utf8Path(At("/prefix/share/provokaro2/wav")));
  for (const auto& [name, bytes] : kDelivered) Write("/prefix/share/provokaro2/" + name, bytes);
  fs::create_directory(Utf8Path(At("/home")));
}

fs::path Machine::Root() const { return Utf8Path(dir_.Path()); }

std::string Machine::At(const std::string& path) const {
  // The root's path has to end in "/", since the path's own slash is dropped: "/home" adds just
  // "home" to it.
  return path.starts_with('/') ? dir_.Path() + path.substr(1) : path;
}

void Machine::Write(const std::string& path, const std::string& bytes) const {
  WriteBytes(Utf8Path(At(path)), bytes);
}

std::string Machine::Read(const std::string& path) const { return ReadBytes(Utf8Path(At(path))); }
