#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/format/Journal.h"

namespace core {

// Kiroku.log, the answer log of a data folder (core/FORMAT.md), as bytes: what the learner did
// since the records were last saved, one line a change, each line checked by its CRC-32, after a
// header naming the files the log continues from. No file access of its own.

// English.dat and Kiroku.dat as the log continues from them; none for a file not there yet.
struct FilesIdentity {
  std::optional<ContentRecord> records;
  std::optional<ContentRecord> dictionary;

  bool operator==(const FilesIdentity&) const = default;
};

// One change the log holds.
struct LoggedChange {
  enum class Kind : std::uint8_t {
    Counted,   // a question asked: the total went from `before` to `after`
    Promoted,  // Kiroku(mode, row) went from `before` to `after` by a right answer
    Kept,      // a right answer after one hint: the state stayed `before`
    SetRed,    // a wrong answer or a pass: the state went from `before` to red
    Hinted,    // a right answer after both hints: the state went from `before` to red
    Meaning,   // the editor gave entry `row` the meaning `meaning`
  };

  // The local date and time, "2026-12-20 21:30:05".
  std::string time;
  Kind kind = Kind::Counted;
  std::int16_t mode = 0;  // 0 for Meaning
  std::int16_t row = 0;
  // The English word of `row` when the change was made: a replay refuses a row that holds
  // another.
  std::string word;
  std::int16_t before = 0;
  std::int16_t after = 0;
  std::string meaning;

  bool operator==(const LoggedChange&) const = default;
};

// The first lines of a log that continues from `base`.
std::string AnswerLogHeader(const FilesIdentity& base);
// One change's line, with its line end.
std::string AnswerLogLine(const LoggedChange& change);

struct AnswerLogContent {
  FilesIdentity base;
  std::vector<LoggedChange> changes;
  // The last line was cut short or garbled, as a power cut in the middle of its write leaves it,
  // and is left out.
  bool tornTail = false;
};

// The log in `bytes`, or the 1-based line of the first thing wrong with it. Only the last line may
// be torn.
[[nodiscard]] std::variant<AnswerLogContent, int> ParseAnswerLog(std::string_view bytes);

}  // namespace core
