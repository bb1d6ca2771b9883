/*
 * Makes reviews from graded answers and carries them to and from lines of five tab-separated
 * fields. ReviewLine writes what ParseLine accepts, provided the review keeps the ranges checked
 * there, and ParseReviews runs ParseLine over a whole file after matching its header. Times are
 * checked through DayOfTime, but neither their order nor repeats are looked at.
 */
#include "core/history/Reviews.h"

#include <algorithm>

namespace core {

namespace {

constexpr std::string_view kHeader = "time\tmode\tword\tright\thints";

// A single digit from `low` to `high`.
std::optional<std::int16_t> Digit(std::string_view text, char low, char high) {
  if (text.size() != 1 || text[0] < low || text[0] > high) return std::nullopt;
  return static_cast<std::int16_t>(text[0] - '0');
}

// Four tabs are cut off in turn and the rest is the fifth field, so an extra tab, or the CR of a
// CR LF line end, makes that field longer than one character and Digit refuses it.
std::optional<Review> ParseLine(std::string_view line) {
  std::string_view fields[5];
  for (int i = 0; i < 4; ++i) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    fields[i] = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  fields[4] = line;
  const auto mode = Digit(fields[1], '1', '4');
  const auto right = Digit(fields[3], '0', '1');
  const auto hints = Digit(fields[4], '0', '2');
  const bool text = !fields[2].empty() &&
                    std::none_of(fields[2].begin(), fields[2].end(),
                                 [](char c) { return c == '\t' || c == '\r' || c == '\0'; });
  if (!DayOfTime(fields[0]) || !mode || !right || !hints || !text) return std::nullopt;
  // ReviewOf gives hints only to right answers, so a wrong one with hints did not come from it.
  if (*right == 0 && *hints != 0) return std::nullopt;
  return Review{std::string(fields[0]), *mode, std::string(fields[2]), *right == 1, *hints};
}

}  // namespace

// The kind decides the hints: Promoted is right with 0, Kept right with 1, SetRed right with 2 or
// wrong with 0. Counted gives no review.
std::optional<Review> ReviewOf(const Answer& answer, std::string time, std::string word) {
  switch (answer.kind) {
    case Answer::Kind::Counted:
      return std::nullopt;
    case Answer::Kind::Promoted:
      return Review{std::move(time), answer.mode, std::move(word), true, 0};
    case Answer::Kind::Kept:
      return Review{std::move(time), answer.mode, std::move(word), true, 1};
    case Answer::Kind::SetRed:
      break;
  }
  // Only a right answer after both hints sets a state red.
  return Review{std::move(time), answer.mode, std::move(word), answer.right,
                static_cast<std::int16_t>(answer.right ? 2 : 0)};
}

// Takes exactly the form 2026-12-20 21:30:05. The time of day is checked but left out of the
// result.
std::optional<std::chrono::sys_days> DayOfTime(std::string_view time) {
  if (time.size() != 19 || time[4] != '-' || time[7] != '-' || time[10] != ' ' || time[13] != ':' ||
      time[16] != ':') {
    return std::nullopt;
  }
  int parts[6] = {};
  // Where each number starts in the text; the year is four digits wide and the others two.
  constexpr int kAt[] = {0, 5, 8, 11, 14, 17};
  for (int i = 0; i < 6; ++i) {
    const int width = i == 0 ? 4 : 2;
    for (int k = 0; k < width; ++k) {
      const char c = time[static_cast<std::size_t>(kAt[i] + k)];
      if (c < '0' || c > '9') return std::nullopt;
      parts[i] = parts[i] * 10 + (c - '0');
    }
  }
  // A leap second's 60 is a time a clock may show.
  if (parts[3] > 23 || parts[4] > 59 || parts[5] > 60) return std::nullopt;
  const std::chrono::year_month_day day{std::chrono::year(parts[0]),
                                        std::chrono::month(static_cast<unsigned>(parts[1])),
                                        std::chrono::day(static_cast<unsigned>(parts[2]))};
  if (!day.ok()) return std::nullopt;
  return std::chrono::sys_days(day);
}

std::string ReviewsHeader() { return std::string(kHeader) + '\n'; }

std::string ReviewLine(const Review& review) {
  std::string line = review.time;
  line += '\t';
  // One character holds the number only up to 9; ParseLine takes modes 1 to 4 and hints 0 to 2.
  // The word goes in unescaped, so a tab or line end in it would break the line apart.
  line += static_cast<char>('0' + review.mode);
  line += '\t';
  line += review.word;
  line += review.right ? "\t1\t" : "\t0\t";
  line += static_cast<char>('0' + review.hints);
  line += '\n';
  return line;
}

std::variant<std::vector<Review>, int> ParseReviews(std::string_view bytes) {
  std::vector<Review> reviews;
  if (bytes.empty()) return reviews;
  int number = 0;
  // Only lines with their line end are read. What follows the last one is passed over without an
  // error, as a line cut short may be, and AppendReviews drops it at the next save.
  for (std::size_t at; (at = bytes.find('\n')) != std::string_view::npos;) {
    std::string_view line = bytes.substr(0, at);
    bytes.remove_prefix(at + 1);
    ++number;
    if (number == 1) {
      if (line != kHeader) return 1;
      continue;
    }
    std::optional<Review> review = ParseLine(line);
    if (!review) return number;
    reviews.push_back(std::move(*review));
  }
  // A file cut short before the header's line end is no review history.
  if (number == 0) return 1;
  return reviews;
}

}  // namespace core
