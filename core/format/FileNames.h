#pragma once

#include <string_view>

namespace core {

// What the data folder holds, by name (core/FORMAT.md). The lock's own file is FolderLock's
// (core/files/FolderLock.h), which lies below these layers.

inline constexpr std::string_view kSettingsFile = "Kidou.dat";
inline constexpr std::string_view kDictionaryFile = "English.dat";
inline constexpr std::string_view kFactoryFile = "English.bac";
inline constexpr std::string_view kRecordsFile = "Kiroku.dat";
// The windows' choices that the data files keep no place for; backups take it too.
inline constexpr std::string_view kChoicesFile = "ProVokaro2.ini";
// The learning history, one row per day studied (core/history/HistoryFile.h); backups take it too.
inline constexpr std::string_view kHistoryFile = "History.tsv";
// Every answer graded, one line each (core/history/ReviewFile.h); backups take it too.
inline constexpr std::string_view kReviewsFile = "Reviews.tsv";
// What the learner did since the records were last saved (core/folder/AnswerLog.h).
inline constexpr std::string_view kAnswerLogFile = "Kiroku.log";
// The journal of a commit that is under way (core/folder/Commit.h).
inline constexpr std::string_view kJournalFile = "ProVokaro2.journal";
// The backups, one folder each (core/folder/Backup.h).
inline constexpr std::string_view kBackupFolder = "backup";

}  // namespace core
