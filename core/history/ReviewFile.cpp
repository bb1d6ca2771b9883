#include "core/history/ReviewFile.h"

#include <cerrno>

#include "core/files/FileIo.h"
#include "core/format/FileNames.h"
#include "core/history/HistoryFile.h"

namespace core {

namespace {

std::string PathIn(const std::string& dataFolder) { return dataFolder + std::string(kReviewsFile); }

DataError NotWritten(int error) {
  return {std::string(kReviewsFile), 0, DataProblem::HistoryNotWritten, error};
}

// The file's bytes, none for a missing file, or why it cannot be read.
std::variant<std::optional<std::string>, DataError> Bytes(const std::string& path) {
  FileBytes file = ReadWholeFile(path);
  if (file.bytes) return std::move(file.bytes);
  if (file.failure == ReadFailure::System && file.error == ENOENT) return std::nullopt;
  return NotWritten(file.failure == ReadFailure::System ? file.error : 0);
}

std::string Lines(const std::vector<Review>& reviews) {
  std::string lines;
  for (const Review& review : reviews) lines += ReviewLine(review);
  return lines;
}

}  // namespace

std::variant<std::vector<Review>, DataError> ReadReviews(
    const std::string& dataFolder, std::chrono::system_clock::time_point now) {
  auto bytes = Bytes(PathIn(dataFolder));
  if (auto* error = std::get_if<DataError>(&bytes)) return std::move(*error);
  const auto& text = std::get<std::optional<std::string>>(bytes);
  if (!text) return std::vector<Review>();
  std::variant<std::vector<Review>, int> parsed = ParseReviews(*text);
  if (auto* reviews = std::get_if<std::vector<Review>>(&parsed)) return std::move(*reviews);
  return SetAsideBroken(dataFolder, kReviewsFile, now, std::get<int>(parsed));
}

std::optional<DataError> AppendReviews(const std::string& dataFolder, std::vector<Review>& reviewed,
                                       std::chrono::system_clock::time_point now) {
  if (reviewed.empty()) return std::nullopt;
  const std::string path = PathIn(dataFolder);
  auto read = Bytes(path);
  if (auto* error = std::get_if<DataError>(&read)) return std::move(*error);
  std::optional<std::string>& bytes = std::get<std::optional<std::string>>(read);
  std::optional<DataError> told;
  // Only the header is looked at: the whole file is read for the model, where it is found broken
  // if it is, and a save stays as quick after years of answers as on the first day.
  if (bytes && !bytes->starts_with(ReviewsHeader())) {
    DataError setAside = SetAsideBroken(dataFolder, kReviewsFile, now, 1);
    if (setAside.problem != DataProblem::HistoryBroken) return setAside;
    told = std::move(setAside);
    bytes.reset();
  }
  const std::string lines = Lines(reviewed);
  std::optional<int> error;
  if (!bytes) {
    error = WriteFileAtomically(path, ReviewsHeader() + lines);
  } else if (bytes->back() != '\n') {
    // What a power cut left of a line goes; the file stays whole through the rename.
    error = WriteFileAtomically(path, bytes->substr(0, bytes->rfind('\n') + 1) + lines);
  } else {
    std::variant<AppendOnlyFile, int> file = AppendOnlyFile::Open(path);
    if (auto* opened = std::get_if<AppendOnlyFile>(&file)) {
      error = opened->Append(lines);
      if (!error) error = opened->SyncData();
      // An append that failed part of the way would leave its first lines to be added again:
      // the file goes back to what it held.
      if (error) static_cast<void>(WriteFileAtomically(path, *bytes));
    } else {
      error = std::get<int>(file);
    }
  }
  if (error) return NotWritten(*error);
  reviewed.clear();
  return told;
}

}  // namespace core
