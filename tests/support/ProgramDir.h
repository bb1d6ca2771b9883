#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "core/folder/Startup.h"
#include "core/tables/ModVokaro2.h"

// A fresh program directory under the system's temporary folder, removed with everything in it
// when the test ends, so that every test works on real files of its own. Plain C++, for the
// GoogleTest and the Qt Test suites alike: a step that cannot be done throws, which either
// framework reports as a failure of the test.
class ProgramDir {
 public:
  ProgramDir();
  ~ProgramDir();
  ProgramDir(const ProgramDir&) = delete;
  ProgramDir& operator=(const ProgramDir&) = delete;

  // The directory, ending in "/", as AppDir holds it.
  const std::string& Path() const { return path_; }
  std::string Path(std::string_view name) const { return path_ + std::string(name); }

  // The file's bytes exactly as given.
  void Write(std::string_view name, std::string_view bytes) const;
  // UTF-8 text, stored in code page 932 as the data files are.
  void WriteSjis(std::string_view name, std::string_view utf8) const;
  // The file's bytes, or "<missing>".
  std::string Read(std::string_view name) const;
  // The file's text decoded from code page 932, "<missing>" or "<not code page 932>".
  std::string ReadSjis(std::string_view name) const;
  bool Exists(std::string_view name) const;

  // Clears every write permission bit of the file; root honours it only through our own check.
  void MakeReadOnly(std::string_view name) const;
  void MakeWritable(std::string_view name) const;

  // Every entry of the directory with the bytes of the files, to show that nothing was written
  // and that no temporary file was left behind. The lock file of a run on Windows, which holds
  // nothing and is there from the first start on, is left out. The lock file of a run on Windows,
  // which holds nothing and is there from the first start on, is left out.
  std::map<std::string, std::string> Snapshot() const;

  // Copies the files of the directory as they lie now, not its folders, into `other`: the disk as
  // a crash at this moment would leave it, for a start elsewhere.
  void CopyFilesTo(const ProgramDir& other) const;

  // Starts up on the directory as the program does; throws unless the start runs.
  core::Start StartUp(core::ModVokaro2& m) const;

 private:
  std::filesystem::path At(std::string_view name) const;

  std::string path_;
};
