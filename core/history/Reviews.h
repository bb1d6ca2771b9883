#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/tables/Answer.h"

namespace core {

// The review history in memory and as the bytes of Reviews.tsv (core/FORMAT.md): every answer
// graded, in the order given, one line each. No file access of its own.

struct Review {
  // The local date and time, "2026-12-20 21:30:05", as the answer log writes it.
  std::string time;
  std::int16_t mode = 0;
  std::string word;
  // The learner's answer was right: typed as registered, or judged 正解だった.
  bool right = false;
  // The hints a right answer took, 0 to 2; 0 for a wrong one.
  std::int16_t hints = 0;

  bool operator==(const Review&) const = default;
};

// The review that a grading of `word` makes, or none for a count.
std::optional<Review> ReviewOf(const Answer& answer, std::string time, std::string word);

// Recalled, as the recall model counts it: right with no hint.
inline bool Recalled(const Review& review) { return review.right && review.hints == 0; }

// The calendar day of a time as the log writes it, or none for a time that is not one.
std::optional<std::chrono::sys_days> DayOfTime(std::string_view time);

// The first line of the file, with its line end.
std::string ReviewsHeader();
// One review's line, with its line end.
std::string ReviewLine(const Review& review);

// The reviews that `bytes` hold, or the 1-based line of the first thing wrong with them. An empty
// file holds none; a last line without its line end, as a power cut in the middle of an append
// leaves it, is left out.
std::variant<std::vector<Review>, int> ParseReviews(std::string_view bytes);

}  // namespace core
