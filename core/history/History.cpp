/*
 * Turns a history into tab-separated text and back. Writing puts a fixed header first and then one
 * line per day; reading demands that same header, splits each later line at its tabs and checks
 * every field before the day is kept. Header, HistoryBytes and ReadDay each spell out the column
 * order, so a change to one needs the same change in the others. Reading stops at the first bad
 * line and gives its number instead of a partial history.
 */
#include "core/history/History.h"

#include <charconv>
#include <cstdio>

namespace core {

namespace {

constexpr const char* kStateNames[] = {"new", "red", "yellow", "blue"};
// The date, six columns for each of four courses, and two marks: 27 in all.
constexpr std::size_t kColumns = 1 + 4 * 6 + 2;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether the text holds nothing but blanks and line ends, as the end of a file may.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string Header() {
  std::string header = "date";
  for (const char course : {'1', '2', '3', '4'}) {
    for (const char* name :
         {"asked", "right", kStateNames[0], kStateNames[1], kStateNames[2], kStateNames[3]}) {
      header.append("\t").append(name).push_back(course);
    }
  }
  return header.append("\treset\treinitialised");
}

void AppendField(std::string& bytes, std::int64_t value) {
  bytes.push_back('\t');
  bytes.append(std::to_string(value));
}

// Zero padding gives a four-digit year the ten characters that ReadDate insists on.
std::string DateText(std::chrono::sys_days day) {
  const std::chrono::year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// Plain digits only: no sign, no blanks, none beyond kMaxDayCount.
bool ReadCount(std::string_view field, std::int64_t& value) {
  // Nine characters hold at most 999999999, which is how the limit of kMaxDayCount is kept.
  if (field.empty() || field.size() > 9) return false;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // Parsing stops at the first character that is no digit, so "12a" is refused by where it ended,
  // not by an error.
  return error == std::errc() && end == field.data() + field.size() && value >= 0;
}

bool ReadMark(std::string_view field, bool& mark) {
  if (field != "0" && field != "1") return false;
  mark = field == "1";
  return true;
}

// YYYY-MM-DD of a real day.
bool ReadDate(std::string_view field, std::chrono::sys_days& day) {
  if (field.size() != 10 || field[4] != '-' || field[7] != '-') return false;
  std::int64_t year = 0;
  std::int64_t month = 0;
  std::int64_t dayOfMonth = 0;
  if (!ReadCount(field.substr(0, 4), year) || !ReadCount(field.substr(5, 2), month) ||
      !ReadCount(field.substr(8, 2), dayOfMonth)) {
    return false;
  }
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(year)),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(dayOfMonth))};
  // The calendar check comes before the conversion, and refuses a date such as 2026-02-30.
  if (!date.ok()) return false;
  day = std::chrono::sys_days(date);
  return true;
}

// Empty fields are kept, so a line with n tabs always gives n + 1 fields: "a\t\tb" gives three.
// For the last field `tab` is npos, and substr cuts the length to what is left.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

bool ReadDay(std::string_view line, HistoryDay& day) {
  const std::vector<std::string_view> fields = Fields(line);
  // The count is checked first because the indexing below has no check of its own. After the four
  // courses `next` is 25, leaving fields 25 and 26 for the marks. On failure `day` may be half
  // filled.
  if (fields.size() != kColumns || !ReadDate(fields[0], day.day)) return false;
  std::size_t next = 1;
  for (CourseDay& course : day.courses) {
    if (!ReadCount(fields[next++], course.asked) || !ReadCount(fields[next++], course.right)) {
      return false;
    }
    // UpdateHistory caps the right answers at those asked, so a row it wrote passes here.
    if (course.right > course.asked) return false;
    for (std::int64_t& count : course.states) {
      if (!ReadCount(fields[next++], count)) return false;
    }
  }
  return ReadMark(fields[next], day.reset) && ReadMark(fields[next + 1], day.reinitialised);
}

}  // namespace

std::string HistoryBytes(const History& history) {
  std::string bytes = Header() + "\n";
  for (const HistoryDay& day : history) {
    bytes += DateText(day.day);
    for (const CourseDay& course : day.courses) {
      AppendField(bytes, course.asked);
      AppendField(bytes, course.right);
      for (const std::int64_t count : course.states) AppendField(bytes, count);
    }
    bytes += day.reset ? "\t1" : "\t0";
    bytes += day.reinitialised ? "\t1\n" : "\t0\n";
  }
  return bytes;
}

std::variant<History, int> ParseHistory(std::string_view bytes) {
  History history;
  // An editor of Windows' may save the file with a byte-order mark, and most editors end it with
  // a blank line; a spreadsheet may end its lines in CR LF.
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  int number = 0;
  // Blank text is passed over only when nothing else follows it; a blank line between rows reaches
  // ReadDay and is refused.
  for (std::size_t start = 0; start < bytes.size() && !IsBlank(bytes.substr(start));) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    // When the last line has no line end this goes one past the size, and the loop must test
    // `start` before it calls substr, which would throw.
    start = end + 1;
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (number == 1) {
      if (line != Header()) return number;
      continue;
    }
    HistoryDay day;
    if (!ReadDay(line, day)) return number;
    // Refuses a repeated day as well as an earlier one, since the binary searches over a history
    // need strictly rising days.
    if (!history.empty() && day.day <= history.back().day) return number;
    history.push_back(day);
  }
  return history;
}

}  // namespace core
