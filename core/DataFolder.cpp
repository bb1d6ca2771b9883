#include "core/DataFolder.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/FileIo.h"

namespace fs = std::filesystem;

namespace {

// What a first run needs in the data folder; the records file is the program's own to write.
constexpr std::array<const char*, 3> kDeliveredFiles = {"Kidou.dat", "English.dat", "English.bac"};

// The installed layout, as the install rules lay it out: <prefix>/bin/provokaro2 beside
// <prefix>/share/provokaro2.
constexpr char kDeliveredFromProgram[] = "../share/provokaro2";
constexpr char kFolderName[] = "ProVokaro2";

std::string WithSlash(const fs::path& folder) {
  std::string text = folder.lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Where the learner's data go, as the XDG base directory rules say: XDG_DATA_HOME must be an
// absolute path to count, and ~/.local/share stands in for it otherwise.
std::optional<fs::path> DataHome(const Environment& environment) {
  if (IsAbsolute(environment.xdgDataHome)) return fs::path(environment.xdgDataHome);
  if (IsAbsolute(environment.home)) return fs::path(environment.home) / ".local/share";
  return std::nullopt;
}

// Creates the folder with every missing parent, each readable by its owner only as the XDG rules
// ask, since the records are the learner's own. Gives the system's error number, or 0.
int MakeFolders(const fs::path& folder) {
  fs::path made;
  for (const fs::path& component : folder) {
    made /= component;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

DataFolder Failed(DataFolder folder, std::string path, DataProblem problem, int errorNumber) {
  folder.error = DataError{std::move(path), 0, problem, errorNumber};
  return folder;
}

}  // namespace

DataFolder PrepareDataFolder(const std::string& programDir, const Environment& environment) {
  const fs::path program(programDir);
  std::error_code unknown;  // a file that cannot even be looked at counts as missing
  if (fs::exists(program / "Kidou.dat", unknown)) {
    return {WithSlash(program), WithSlash(program / "wav"), std::nullopt};
  }

  const fs::path delivered = (program / kDeliveredFromProgram).lexically_normal();
  DataFolder folder{"", WithSlash(delivered / "wav"), std::nullopt};
  const std::optional<fs::path> dataHome = DataHome(environment);
  if (!dataHome) {
    return Failed(folder, std::string("$HOME/.local/share/") + kFolderName,
                  DataProblem::CannotWrite, ENOENT);
  }
  const fs::path data = (*dataHome / kFolderName).lexically_normal();
  folder.data = WithSlash(data);

  // Every delivered file needed is read before anything is written, so that a broken
  // installation leaves the learner's home as it was.
  std::vector<std::pair<std::string, std::string>> copies;
  for (const char* name : kDeliveredFiles) {
    if (fs::exists(data / name, unknown)) continue;
    const std::string source = (delivered / name).string();
    FileBytes read = ReadWholeFile(source);
    if (!read.bytes) return Failed(folder, source, DataProblem::CannotOpen, read.error);
    copies.emplace_back(name, std::move(*read.bytes));
  }
  if (const int error = MakeFolders(data)) {
    return Failed(folder, data.string(), DataProblem::CannotWrite, error);
  }
  for (const auto& [name, bytes] : copies) {
    const std::string target = folder.data + name;
    if (const auto error = WriteFileAtomically(target, bytes)) {
      return Failed(folder, target, DataProblem::CannotWrite, *error);
    }
  }
  return folder;
}
