#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/format/DataError.h"

namespace core {

// Backups of a learner's data files, kept in the folder backup/ of the data folder: one
// sub-folder per backup, named by the local date and time it was taken (20261220-213005), holding
// Kidou.dat, English.dat and Kiroku.dat as they were on disk. The saves take them (see
// core/folder/DataFiles.h); a start that cannot read its files offers the newest one that loads.
//
// Only backup/ itself is worked in: a backup/ that is a link to elsewhere, or a file, is never
// followed, and inside it only folders, never links, are taken for backups.

using TimePoint = std::chrono::system_clock::time_point;

// How many of the newest backups are always kept, and over how many days the newest of each day.
inline constexpr int kBackupsKept = 10;
inline constexpr int kDailyBackupDays = 30;

// Copies the data files of `dataFolder` that exist into a new backup, then removes the backups
// no longer kept. The copy is written whole or not at all: into a temporary folder, synced, then
// renamed. A refusal names the backup and the reason and leaves nothing behind.
//
// A backup never takes the room that the save after it needs: `saveSizes` are the sizes of the
// files that save writes, and without room on the disk for both the backup is skipped
// (NoRoomForBackup).
[[nodiscard]] std::optional<DataError> TakeBackup(const std::string& dataFolder, TimePoint now,
                                                  const std::vector<std::uintmax_t>& saveSizes);

// Keeps the newest kBackupsKept backups and the newest of each of the last kDailyBackupDays days
// that had one, counting today; removes the other backups and what a backup cut short left.
void PruneBackups(const std::string& dataFolder, TimePoint now);

// The backups in the data folder, newest first.
std::vector<std::string> BackupNames(const std::string& dataFolder);

// The day that the name of a backup's folder tells: 20261220-213005 is 20 December 2026. None
// for a name that no backup has, a month 13 or an hour 24 among them.
std::optional<std::chrono::sys_days> BackupDay(std::string_view name);

// The backup's date and time as the learner reads it: "2026年12月20日 21時30分05秒".
std::string BackupTimeText(const std::string& name);

// Copies every data file of `dataFolder` as it is into backup/<time>-broken, so that nothing of
// the learner's is lost, then puts the backup's three files in their place as one commit. Refused,
// changing no data file, when the backup lacks one of them or a file it replaces cannot be kept.
[[nodiscard]] std::optional<DataError> RestoreBackup(const std::string& dataFolder,
                                                     const std::string& name, TimePoint now);

}  // namespace core
