#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/format/DataError.h"
#include "core/history/Reviews.h"

namespace core {

// Reviews.tsv in the data folder: every answer graded, kept as History.tsv is kept, beside the
// data files and never instead of them. Nothing it holds is needed to drill, so one that cannot
// be read or written is told of (with History.tsv's problems, naming Reviews.tsv) and never stops
// a start or a save of the records. It only ever grows, and a save adds its answers at its end,
// so that a save costs what it adds, not what the learner has answered in all their years.

// The reviews of `dataFolder`; a missing file holds none. A file that is not a review history is
// set aside as Reviews-broken-<time>.tsv (SetAsideBroken), so that the next save begins a new one,
// and gives HistoryBroken naming it; one that cannot be read gives HistoryNotWritten.
std::variant<std::vector<Review>, DataError> ReadReviews(const std::string& dataFolder,
                                                         std::chrono::system_clock::time_point now);

// After a save of the records that was not refused: adds `reviewed` at the end of the file, synced,
// and empties it; a new file begins with its header. A last line that a power cut left without its
// line end is dropped first, and a file whose first line is not the header is set aside first as
// ReadReviews does (told by the outcome). Refused, the file is as it was and `reviewed` waits for
// the next save.
std::optional<DataError> AppendReviews(const std::string& dataFolder, std::vector<Review>& reviewed,
                                       std::chrono::system_clock::time_point now);

}  // namespace core
