#include "core/folder/SetAside.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/files/FileIo.h"
#include "core/files/LocalTime.h"
#include "core/format/FileNames.h"
#include "core/text/Utf8Path.h"

namespace core {

namespace fs = std::filesystem;

namespace {

fs::file_type TypeAt(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(Utf8Path(path), error).type();
}

// The backup folder when it is a folder of the data folder's own, made if there is none; else the
// data folder itself.
std::string SetAsideRoot(const std::string& folder) {
  const std::string backup = folder + std::string(kBackupFolder);
  const fs::file_type type = TypeAt(backup);
  if (type == fs::file_type::directory) return backup + "/";
  if (type == fs::file_type::not_found && !MakeFolder(backup)) return backup + "/";
  return folder;
}

}  // namespace

std::variant<std::string, int> MakeSetAsideFolder(const std::string& dataFolder,
                                                  std::string_view suffix,
                                                  std::chrono::system_clock::time_point now) {
  const std::string root = SetAsideRoot(dataFolder);
  // A folder that cannot be looked into shows every name taken: after an hour of them the last is
  // given, and making it fails.
  std::string name;
  for (int tries = 0; tries < 3600; ++tries, now += std::chrono::seconds(1)) {
    const std::tm local = LocalTime(std::chrono::system_clock::to_time_t(now));
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    name = stamp + std::string(suffix);
    if (TypeAt(root + name) == fs::file_type::not_found) break;
  }
  if (const auto error = MakeFolder(root + name)) return *error;
  return root + name + "/";
}

}  // namespace core
