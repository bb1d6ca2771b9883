#include "core/folder/DataFolder.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/files/FileIo.h"
#include "core/format/FileNames.h"
#include "core/text/Utf8Path.h"

namespace core {

namespace fs = std::filesystem;

namespace {

// What a first run needs in the data folder; the records file is the program's own to write.
constexpr std::array<std::string_view, 3> kDeliveredFiles = {kSettingsFile, kDictionaryFile,
                                                             kFactoryFile};

// The installed layout, as the install rules lay it out: <prefix>/bin/provokaro2 beside
// <prefix>/share/provokaro2.
constexpr char kDeliveredFromProgram[] = "../share/provokaro2";
constexpr char kFolderName[] = "ProVokaro2";

std::string WithSlash(const fs::path& folder) {
  std::string text = Utf8Text(folder.lexically_normal());
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

// Creates the folder with every missing parent, each readable by its owner only as the XDG rules
// ask, since the records are the learner's own. Gives the system's error number, or 0.
int MakeFolders(const fs::path& folder) {
  fs::path made;
  std::error_code unknown;  // a folder that cannot be looked at is left to MakeFolder to report
  for (const fs::path& component : folder) {
    made /= component;
    // Windows refuses to create a drive's root even where it exists.
    if (fs::is_directory(made, unknown)) continue;
    if (const auto error = MakeFolder(Utf8Text(made)); error && *error != EEXIST) return *error;
  }
  return fs::is_directory(folder, unknown) ? 0 : ENOTDIR;
}

DataFolder Failed(DataFolder folder, std::string path, DataProblem problem, int errorNumber) {
  folder.error = DataError{std::move(path), 0, problem, errorNumber};
  return folder;
}

}  // namespace

DataFolder PrepareDataFolder(const std::string& programDir, const Environment& environment) {
  const fs::path program = Utf8Path(programDir);
  const fs::path delivered = (program / kDeliveredFromProgram).lexically_normal();
  std::error_code unknown;  // a file that cannot even be looked at counts as missing
  // A portable folder that has lost its Kidou.dat stays what it is: its start then fails on that
  // file, rather than going on in a folder of the learner's home that it never had.
  if (fs::exists(program / kSettingsFile, unknown) || !fs::is_directory(delivered, unknown)) {
    return {WithSlash(program), WithSlash(program), WithSlash(program / "wav"), std::nullopt};
  }

  DataFolder folder{"", WithSlash(delivered), WithSlash(delivered / "wav"), std::nullopt};
  const std::optional<fs::path> dataHome = DataHome(environment);
  if (!dataHome) return Failed(folder, DataHomeVariable(), DataProblem::NoDataHome, 0);
  const fs::path data = (*dataHome / kFolderName).lexically_normal();
  folder.data = WithSlash(data);

  // Every delivered file needed is read before anything is written, so that a broken
  // installation leaves the learner's home as it was.
  std::vector<std::pair<std::string, std::string>> copies;
  for (const std::string_view name : kDeliveredFiles) {
    if (fs::exists(data / name, unknown)) continue;
    const std::string source = Utf8Text(delivered / name);
    FileBytes read = ReadWholeFile(source);
    if (!read.bytes) return Failed(folder, source, DataProblem::CannotOpen, read.error);
    copies.emplace_back(name, std::move(*read.bytes));
  }
  if (const int error = MakeFolders(data)) {
    return Failed(folder, Utf8Text(data), DataProblem::CannotWrite, error);
  }
  for (const auto& [name, bytes] : copies) {
    const std::string target = folder.data + name;
    if (const auto error = WriteFileAtomically(target, bytes)) {
      return Failed(folder, target, DataProblem::CannotWrite, *error);
    }
  }
  return folder;
}

}  // namespace core
