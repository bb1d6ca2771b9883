#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// A fresh program directory under the system's temporary folder, removed with everything in it
// when the test ends, so that every test works on real files of its own.
class ProgramDir {
 public:
  ProgramDir();
  ~ProgramDir();
  ProgramDir(const ProgramDir&) = delete;
  ProgramDir& operator=(const ProgramDir&) = delete;

  // The directory, ending in "/", as AppDir holds it.
  const std::string& Path() const { return path_; }

  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // Clears every write permission bit of the file; root honours it only through our own check.
  void MakeReadOnly(std::string_view name) const;

  // Every entry of the directory with the bytes of the files, to show that nothing was written
  // and that no temporary file was left behind. The lock file of a run on Windows, which holds
  // nothing and is there from the first start on, is left out.
  std::map<std::string, std::string> Snapshot() const;

 private:
  std::filesystem::path At(std::string_view name) const;

  std::string path_;
};

// The bytes of a checked-in file in tests/core/fixtures.
std::string Fixture(std::string_view name);
