#pragma once

#include <optional>
#include <string_view>

#include "core/folder/SaveOutcome.h"
#include "core/folder/SaveState.h"
#include "core/format/DataError.h"
#include "core/format/Journal.h"
#include "core/tables/ModVokaro2.h"

namespace core {

// The data files in the data folder. Each procedure reads or writes its files whole; a refused
// save leaves the old files as they were and the tables unchanged. A pending one (SaveOutcome)
// changes the tables as a save that is done: the files follow at the next save or start. Every
// save first completes a commit still pending, so that nothing it writes is older than that.
//
// English.dat and Kiroku.dat are matched row by row, so whenever the tables' dictionary has
// changes that English.dat lacks (m.DictionaryBehind), a save writes both files as one commit or
// neither; Kiroku.dat is never written alone in a row order that English.dat does not have.

// Before the first save of a run that replaces English.dat or Kiroku.dat (as SaveState tells), and
// before every reset and reinitialisation, the files on disk are backed up (core/folder/Backup.h).
// A backup that fails does not stop the save, nor does it take the room the save needs: on a disk
// with room for the save alone it is skipped. The outcome's backupFailure then says why.

// Every save of the records that is not refused then begins a new answer log for the files it
// wrote (core/folder/AnswerLog.h), before anything else, so that the old log's answers, now in the
// files, are never applied again; a log that cannot be begun is the outcome's logFailure.

// After every save of the records that is not refused, History.tsv is brought up to date
// (core/history/HistoryFile.h) with what SaveState says was studied, a reset or a reinitialisation
// marked, and the answers graded are added to Reviews.tsv (core/history/ReviewFile.h); a history
// that cannot be is the outcome's historyFailure, and changes nothing of the save.

// Kidou.dat into Kidou.
[[nodiscard]] std::optional<DataError> ReadSettings(ModVokaro2& m);

// English.dat or English.bac into Words from row 0 and WordCount. Rows above the new WordCount
// keep what they held. A dictionary that the tables cannot hold changes nothing. `read`, when
// given, takes the size and digest of the bytes read.
[[nodiscard]] std::optional<DataError> LoadWords(ModVokaro2& m, std::string_view name,
                                                 std::optional<ContentRecord>* read = nullptr);

// Kiroku.dat into Kiroku rows 0 to WordCount. A missing file or missing rows leave those rows as
// they are (StateNew, total 0 on a fresh table): the next save writes them. `read`, when given,
// takes the size and digest of the bytes read, none for a missing file.
[[nodiscard]] std::optional<DataError> ReadRecords(ModVokaro2& m,
                                                   std::optional<ContentRecord>* read = nullptr);

// Kiroku.dat, together with English.dat when the dictionary is behind.
SaveOutcome SaveRecords(ModVokaro2& m, SaveState& s);
// English.dat and Kiroku.dat as one commit. The dictionary stays behind while it is pending.
SaveOutcome SaveDictionaryAndRecords(ModVokaro2& m, SaveState& s);
// Sets every state and the total to 0, columns 1 to 4 of rows 0 to WordCount, and saves.
SaveOutcome ResetRecords(ModVokaro2& m, SaveState& s);
// Replaces the dictionary with English.bac and every record with 0, and saves both; refused, it
// changes nothing.
SaveOutcome ReinitialiseDictionary(ModVokaro2& m, SaveState& s);
[[nodiscard]] std::optional<DataError> SaveStartup(const ModVokaro2& m);

}  // namespace core
