#include "core/folder/Backup.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/files/FileIo.h"
#include "core/files/LocalTime.h"
#include "core/folder/Commit.h"
#include "core/format/FileNames.h"
#include "core/text/Utf8Path.h"

namespace core {

namespace fs = std::filesystem;

namespace {

// A restore puts back the three data files, which belong together; a backup keeps the choices
// file and the histories besides, for the learner who restores by hand. The histories stay as they
// are through a restore: the days and answers they tell of were studied, whatever records come
// back.
constexpr std::string_view kDataFiles[] = {kSettingsFile, kDictionaryFile, kRecordsFile};
constexpr std::string_view kBackedUpFiles[] = {kSettingsFile, kDictionaryFile, kRecordsFile,
                                               kChoicesFile,  kHistoryFile,    kReviewsFile};
constexpr std::string_view kBrokenSuffix = "-broken";

std::string BackupRoot(const std::string& dataFolder) {
  return dataFolder + std::string(kBackupFolder) + "/";
}

std::string InBackupFolder(const std::string& name) {
  return std::string(kBackupFolder) + "/" + name;
}

std::string Stamp(TimePoint now) {
  const std::tm local = LocalTime(std::chrono::system_clock::to_time_t(now));
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// The value of a run of decimal digits, or none for any other character.
std::optional<unsigned> Number(std::string_view digits) {
  unsigned value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value;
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

// Removes a backup's folder, or what a backup cut short left: the files in it, then the folder.
// Nothing in it is followed or gone into, so that a link there loses nothing elsewhere (a
// std::filesystem built for Windows takes a junction for a folder and empties it); a folder there
// that is not empty keeps the backup's folder too.
void RemoveCopies(const std::string& folder) {
  for (const std::string& name : NamesIn(folder)) {
    RemoveFile(folder + "/" + name);
    RemoveEmptyFolder(folder + "/" + name);
  }
  RemoveEmptyFolder(folder);
}

// Whether something other than a folder of the data folder's own stands at backup/: a link,
// which would lead the backups to another folder, or a file.
bool RootNotOurs(const std::string& root) {
  if (IsFolder(root)) return false;
  std::error_code unknown;  // a folder that cannot be looked at is left to MakeFolder to report
  // Without its trailing slash, which would follow a link.
  const std::string folder = root.substr(0, root.size() - 1);
  const fs::file_type type = fs::symlink_status(Utf8Path(folder), unknown).type();
  return type != fs::file_type::not_found && type != fs::file_type::none;
}

// The bytes that files of these sizes take on a disk of `block`-sized blocks: each rounded up to
// whole blocks, with one more for the file system's entry of it and one in 256 for the blocks
// that list a large file's blocks, as the smallest blocks of ext2 need.
std::uintmax_t Footprint(const std::vector<std::uintmax_t>& sizes, std::uintmax_t block) {
  std::uintmax_t blocks = 0;
  for (const std::uintmax_t size : sizes) {
    const std::uintmax_t data = (size + block - 1) / block;
    blocks += data + data / 256 + 1;
  }
  return blocks * block;
}

// Whether the disk of the data folder holds copies of these sizes and, after them, the files the
// save writes. A disk that cannot tell its room is taken to have it, as it always was.
bool RoomForBoth(const std::string& dataFolder, const std::vector<std::uintmax_t>& copies,
                 const std::vector<std::uintmax_t>& saveSizes) {
  const std::variant<DiskRoom, int> room = DiskRoomOf(dataFolder);
  const DiskRoom* disk = std::get_if<DiskRoom>(&room);
  if (!disk) return true;
  const std::uintmax_t block = std::max<std::uintmax_t>(disk->blockBytes, 1);
  std::vector<std::uintmax_t> files = copies;
  files.insert(files.end(), saveSizes.begin(), saveSizes.end());
  // backup/, the backup's own folder and the commit's journal take a block each.
  constexpr std::uintmax_t kEntries = 3;
  return Footprint(files, block) + kEntries * block <= disk->freeBytes;
}

// Copies the data files of `dataFolder` that `copied` chooses into `folder`.
template <typename Copied>
std::optional<int> CopyDataFiles(const std::string& dataFolder, const std::string& folder,
                                 Copied copied) {
  for (const std::string_view name : kBackedUpFiles) {
    const std::string from = dataFolder + std::string(name);
    if (!copied(from)) continue;
    // The choices file and the histories are the windows' own: a folder, a pipe or a device in the
    // place of any (which the windows report, naming it) must not stop the backup of the records.
    if ((name == kChoicesFile || name == kHistoryFile || name == kReviewsFile) &&
        !IsRegularFile(from)) {
      continue;
    }
    if (const auto error = CopyNewFile(from, folder + "/" + std::string(name))) return error;
  }
  return std::nullopt;
}

// Writes a fresh folder `name` in `root` through a temporary folder that `fill` fills, so that a
// copy cut short never looks like a backup.
template <typename Fill>
std::optional<int> WriteFolder(const std::string& root, const std::string& name, Fill fill) {
  std::variant<std::string, int> made = MakeTempFolder(root + name);
  if (const int* error = std::get_if<int>(&made)) return *error;
  const std::string& temp = std::get<std::string>(made);
  std::optional<int> error = fill(temp);
  // A copy whose names may not last is no backup to count on.
  if (!error) error = SyncFolderOf(temp + "/");
  if (!error) error = RenameFile(temp, root + name);
  if (error) {
    RemoveCopies(temp);
    return error;
  }
  // Renamed or not after a power cut, the copy is whole: at worst it is a leftover to remove.
  static_cast<void>(SyncFolderOf(root));
  return std::nullopt;
}

// The three files of a backup, read to be put in place as one commit, or why one cannot be.
std::variant<std::vector<FileUpdate>, DataError> FilesOf(const std::string& root,
                                                         const std::string& name) {
  std::vector<FileUpdate> files;
  for (const std::string_view file : kDataFiles) {
    FileBytes bytes = ReadWholeFile(root + name + "/" + std::string(file));
    if (!bytes.bytes) return CannotRead(InBackupFolder(name + "/" + std::string(file)), bytes);
    files.push_back({std::string(file), std::move(*bytes.bytes)});
  }
  return files;
}

}  // namespace

std::optional<DataError> TakeBackup(const std::string& dataFolder, TimePoint now,
                                    const std::vector<std::uintmax_t>& saveSizes) {
  const std::string root = BackupRoot(dataFolder);
  const std::string name = FreeName(root, now);
  const auto refuse = [&](DataProblem problem, int error = 0) {
    return DataError{InBackupFolder(name), 0, problem, error};
  };
  if (RootNotOurs(root)) return refuse(DataProblem::BackupNotFolder);
  std::vector<std::uintmax_t> sizes;
  for (const std::string_view file : kBackedUpFiles) {
    // A file that cannot be measured is left to the copy to report.
    std::error_code unknown;
    const std::uintmax_t size = fs::file_size(Utf8Path(dataFolder + std::string(file)), unknown);
    if (!unknown) sizes.push_back(size);
  }
  if (!RoomForBoth(dataFolder, sizes, saveSizes)) return refuse(DataProblem::NoRoomForBackup);
  if (!IsFolder(root)) {
    if (const auto error = MakeFolder(root)) return refuse(DataProblem::CannotBackUp, *error);
  }
  const auto error = WriteFolder(root, name, [&](const std::string& temp) {
    return CopyDataFiles(dataFolder, temp, [](const std::string& from) { return Exists(from); });
  });
  if (error) return refuse(DataProblem::CannotBackUp, *error);
  PruneBackups(dataFolder, now);
  return std::nullopt;
}

std::vector<std::string> BackupNames(const std::string& dataFolder) {
  const std::string root = BackupRoot(dataFolder);
  std::vector<std::string> names;
  if (!IsFolder(root)) return names;
  for (std::string& name : NamesIn(root)) {
    if (BackupDay(name) && IsFolder(root + name)) names.push_back(std::move(name));
  }
  // The stamps sort as they were taken.
  std::sort(names.rbegin(), names.rend());
  return names;
}

void PruneBackups(const std::string& dataFolder, TimePoint now) {
  const std::string root = BackupRoot(dataFolder);
  if (!IsFolder(root)) return;
  const std::vector<std::string> names = BackupNames(dataFolder);
  const std::chrono::sys_days today = *BackupDay(Stamp(now));
  std::set<std::string> kept(names.begin(),
                             names.begin() + std::min<std::size_t>(names.size(), kBackupsKept));
  std::set<std::string> daysSeen;
  for (const std::string& name : names) {
    const auto age = (today - *BackupDay(name)).count();
    if (age >= 0 && age < kDailyBackupDays && daysSeen.insert(name.substr(0, 8)).second) {
      kept.insert(name);
    }
  }
  for (const std::string& name : names) {
    if (!kept.contains(name)) RemoveCopies(root + name);
  }
  for (const std::string& name : NamesIn(root)) {
    if (IsTempFileName(name) && IsFolder(root + name)) RemoveCopies(root + name);
  }
}

std::optional<std::chrono::sys_days> BackupDay(std::string_view name) {
  if (name.size() != 15 || name[8] != '-') return std::nullopt;
  const auto year = Number(name.substr(0, 4));
  const auto month = Number(name.substr(4, 2));
  const auto day = Number(name.substr(6, 2));
  const auto hour = Number(name.substr(9, 2));
  const auto minute = Number(name.substr(11, 2));
  const auto second = Number(name.substr(13, 2));
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                         std::chrono::month(*month), std::chrono::day(*day)};
  // The times that Stamp writes, a leap second among them.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
  return std::chrono::sys_days(date);
}

std::string BackupTimeText(const std::string& name) {
  return name.substr(0, 4) + "年" + name.substr(4, 2) + "月" + name.substr(6, 2) + "日 " +
         name.substr(9, 2) + "時" + name.substr(11, 2) + "分" + name.substr(13, 2) + "秒";
}

std::optional<DataError> RestoreBackup(const std::string& dataFolder, const std::string& name,
                                       TimePoint now) {
  const std::string root = BackupRoot(dataFolder);
  if (!IsFolder(root) || !IsFolder(root + name)) {
    return DataError{InBackupFolder(name), 0, DataProblem::CannotOpen, ENOTDIR};
  }
  std::variant<std::vector<FileUpdate>, DataError> files = FilesOf(root, name);
  if (auto* error = std::get_if<DataError>(&files)) return std::move(*error);

  // Every file that the commit replaces is kept first, whatever it holds. What is no regular file
  // (a folder, a device) the commit refuses to replace.
  const std::string broken = FreeName(root, now, kBrokenSuffix);
  const auto error = WriteFolder(root, broken, [&](const std::string& temp) {
    return CopyDataFiles(dataFolder, temp, [](const std::string& from) {
      std::error_code unknown;
      const fs::file_status status = fs::status(Utf8Path(from), unknown);
      // One that cannot be looked at is tried, to be refused with the reason.
      return fs::is_regular_file(status) || (unknown && status.type() != fs::file_type::not_found);
    });
  });
  if (error) return DataError{InBackupFolder(broken), 0, DataProblem::CannotWrite, *error};
  // A restore whose journal is written is made: the start that follows completes it.
  SaveOutcome restored =
      CommitFiles(dataFolder, std::get<std::vector<FileUpdate>>(std::move(files)), now);
  return restored.Refused() ? std::move(restored.error) : std::nullopt;
}

}  // namespace core
