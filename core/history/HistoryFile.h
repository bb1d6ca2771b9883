#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/format/DataError.h"
#include "core/history/History.h"
#include "core/history/Study.h"
#include "core/tables/ModVokaro2.h"

namespace core {

// History.tsv in the data folder. It is ours alone, beside the data files and never instead of
// them: nothing it holds is needed to drill, so a history that cannot be read or written is told
// of and never stops a start or a save of the records.

// The learner's calendar day at `time`, by which the rows go.
std::chrono::sys_days LocalDay(std::chrono::system_clock::time_point time);

// History.tsv of `dataFolder`; a missing file is an empty history. A file that is not a history
// gives HistoryBroken, one that cannot be read HistoryNotWritten.
[[nodiscard]] std::variant<History, DataError> ReadHistory(const std::string& dataFolder);

// Renames a file of ours that cannot be read as what it should be, `name` in `dataFolder`, to
// <stem>-broken-<time><extension> (History-broken-20261220-213005.tsv, by local time; a second
// within the same second takes the next free one) beside it, keeping what it still holds for the
// learner, and gives HistoryBroken naming it and the 1-based `line` found wrong; or
// HistoryNotWritten with the system's error where it cannot be renamed.
DataError SetAsideBroken(const std::string& dataFolder, std::string_view name,
                         std::chrono::system_clock::time_point now, int line);

// What a save did besides saving, marked in the day's row.
enum class HistoryMark { None, Reset, Reinitialised };

// At the start: a History.tsv that is not a history is renamed History-broken-<time>.tsv
// (20261220-213005, by local time) beside it, so that the next save starts a new one, and is told
// of once, by HistoryBroken.
[[nodiscard]] std::optional<DataError> SetAsideBrokenHistory(
    const std::string& dataFolder, std::chrono::system_clock::time_point now);

// After a save of the records that was not refused: adds what `studied` holds for each day to its
// row, sets the states of today's row (by m.Now() in local time) to those the tables hold now,
// marks it, and replaces History.tsv atomically; `studied` is then emptied. A broken file is set
// aside first as above. A day without questions or marks gets no row of its own, but a row today
// has is kept level with the states. Refused, the file is left as it was and `studied` waits for
// the next save.
[[nodiscard]] std::optional<DataError> UpdateHistory(const ModVokaro2& m, StudiedByDay& studied,
                                                     HistoryMark mark);

}  // namespace core
