#include "core/Backup.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/Commit.h"
#include "core/DataFiles.h"
#include "core/FileIo.h"
#include "core/LocalTime.h"
#include "core/Utf8Path.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDataFiles[] = {kSettingsFile, kDictionaryFile, kRecordsFile,
                                           "ProVokaro2.ini"};
constexpr std::string_view kBrokenSuffix = "-broken";

std::string BackupRoot(const std::string& dataFolder) {
  return dataFolder + std::string(kBackupFolder) + "/";
}

std::string Stamp(TimePoint now) {
  const std::tm local = LocalTime(std::chrono::system_clock::to_time_t(now));
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// 20261220-213005.
bool IsBackupName(std::string_view name) {
  return name.size() == 15 && AllDigits(name.substr(0, 8)) && name[8] == '-' &&
         AllDigits(name.substr(9, 6));
}

// A folder name not yet taken in backup/: the time's stamp, moved on by a second for each one
// already taken, so that the names keep sorting in the order the backups were taken.
std::string FreeName(const std::string& root, TimePoint time, std::string_view suffix = {}) {
  std::string name = Stamp(time) + std::string(suffix);
  while (Exists(root + name)) {
    time += std::chrono::seconds(1);
    name = Stamp(time) + std::string(suffix);
  }
  return name;
}

std::chrono::sys_days DayOf(std::string_view yyyymmdd) {
  const int value = std::stoi(std::string(yyyymmdd));
  return std::chrono::year_month_day{std::chrono::year(value / 10000),
                                     std::chrono::month(static_cast<unsigned>(value / 100 % 100)),
                                     std::chrono::day(static_cast<unsigned>(value % 100))};
}

// Writes the files into a fresh folder `name` in `root` through a temporary folder, so that a
// copy cut short never looks like a backup.
std::optional<int> WriteFolder(const std::string& root, const std::string& name,
                               const std::vector<FileUpdate>& files) {
  std::error_code unknown;  // a folder that cannot be looked at is left to MakeFolder to report
  if (!fs::is_directory(Utf8Path(root), unknown)) {
    if (const auto error = MakeFolder(root)) return error;
  }
  std::variant<std::string, int> made = MakeTempFolder(root + name);
  if (const int* error = std::get_if<int>(&made)) return *error;
  const std::string& temp = std::get<std::string>(made);
  const auto fail = [&](int number) {
    std::error_code ignored;
    fs::remove_all(Utf8Path(temp), ignored);
    return number;
  };
  for (const FileUpdate& file : files) {
    if (const auto failure = WriteNewFile(temp + "/" + file.name, file.bytes)) {
      return fail(*failure);
    }
  }
  SyncFolderOf(temp + "/");
  if (const auto error = RenameFile(temp, root + name)) return fail(*error);
  SyncFolderOf(root);
  return std::nullopt;
}

// The data files of a folder that can be read, with their bytes as they are on disk, and the
// system's error number for the first that exists but cannot be read.
struct DataFileCopies {
  std::vector<FileUpdate> files;
  std::optional<int> unreadable;
};
DataFileCopies CopiesOf(const std::string& folder) {
  DataFileCopies copies;
  for (const std::string_view name : kDataFiles) {
    FileBytes file = ReadWholeFile(folder + std::string(name));
    if (file.bytes) {
      copies.files.push_back({std::string(name), std::move(*file.bytes)});
    } else if (!copies.unreadable &&
               !(file.failure == ReadFailure::System && file.error == ENOENT)) {
      copies.unreadable = file.failure == ReadFailure::System ? file.error : EINVAL;
    }
  }
  return copies;
}

}  // namespace

std::optional<DataError> TakeBackup(const std::string& dataFolder, TimePoint now) {
  const std::string root = BackupRoot(dataFolder);
  const std::string name = FreeName(root, now);
  const DataFileCopies copies = CopiesOf(dataFolder);
  if (copies.unreadable) {
    return DataError{std::string(kBackupFolder) + "/" + name, 0, DataProblem::CannotBackUp,
                     *copies.unreadable};
  }
  if (const auto error = WriteFolder(root, name, copies.files)) {
    return DataError{std::string(kBackupFolder) + "/" + name, 0, DataProblem::CannotBackUp, *error};
  }
  PruneBackups(dataFolder, now);
  return std::nullopt;
}

std::vector<std::string> BackupNames(const std::string& dataFolder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(Utf8Path(BackupRoot(dataFolder)), error)) {
    const std::string name = Utf8Name(entry.path());
    if (IsBackupName(name) && entry.is_directory(error)) names.push_back(name);
  }
  // The stamps sort as they were taken.
  std::sort(names.rbegin(), names.rend());
  return names;
}

void PruneBackups(const std::string& dataFolder, TimePoint now) {
  const std::string root = BackupRoot(dataFolder);
  const std::vector<std::string> names = BackupNames(dataFolder);
  const std::chrono::sys_days today = DayOf(Stamp(now).substr(0, 8));
  std::set<std::string> kept(names.begin(),
                             names.begin() + std::min<std::size_t>(names.size(), kBackupsKept));
  std::set<std::string> daysSeen;
  for (const std::string& name : names) {
    const std::string day = name.substr(0, 8);
    const auto age = (today - DayOf(day)).count();
    if (age >= 0 && age < kDailyBackupDays && daysSeen.insert(day).second) kept.insert(name);
  }
  std::error_code error;
  for (const std::string& name : names) {
    if (!kept.contains(name)) fs::remove_all(Utf8Path(root + name), error);
  }
  for (const auto& entry : fs::directory_iterator(Utf8Path(root), error)) {
    if (IsTempFileName(Utf8Name(entry.path()))) fs::remove_all(entry.path(), error);
  }
}

std::string BackupTimeText(const std::string& name) {
  return name.substr(0, 4) + "年" + name.substr(4, 2) + "月" + name.substr(6, 2) + "日 " +
         name.substr(9, 2) + "時" + name.substr(11, 2) + "分" + name.substr(13, 2) + "秒";
}

std::optional<DataError> RestoreBackup(const std::string& dataFolder, const std::string& name,
                                       TimePoint now) {
  const std::string root = BackupRoot(dataFolder);
  const std::string broken = FreeName(root, now, kBrokenSuffix);
  // What cannot be read of the broken files cannot be kept; the rest is.
  if (const auto error = WriteFolder(root, broken, CopiesOf(dataFolder).files)) {
    return DataError{std::string(kBackupFolder) + "/" + broken, 0, DataProblem::CannotWrite,
                     *error};
  }
  return CommitFiles(dataFolder, CopiesOf(root + name + "/").files);
}
