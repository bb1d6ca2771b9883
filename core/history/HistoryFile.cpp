#include "core/history/HistoryFile.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <ctime>
#include <utility>

#include "core/files/FileIo.h"
#include "core/files/LocalTime.h"
#include "core/format/FileNames.h"
#include "core/format/RecordFields.h"

namespace core {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

std::tm Local(TimePoint time) { return LocalTime(std::chrono::system_clock::to_time_t(time)); }

DataError NotWritten(int error) {
  return {std::string(kHistoryFile), 0, DataProblem::HistoryNotWritten, error};
}

// Why History.tsv could not be read, as HistoryNotWritten tells it: by the system's error number,
// or 0 for something in its place that is no regular file or too large to be one.
DataError NotRead(const FileBytes& file) {
  return NotWritten(file.failure == ReadFailure::System ? file.error : 0);
}

// The file's bytes, none for a missing file, or why it cannot be read.
std::variant<std::optional<std::string>, DataError> Bytes(const std::string& path) {
  FileBytes file = ReadWholeFile(path);
  if (file.bytes) return std::move(file.bytes);
  if (file.failure == ReadFailure::System && file.error == ENOENT) return std::nullopt;
  return NotRead(file);
}

}  // namespace

DataError SetAsideBroken(const std::string& dataFolder, std::string_view name, TimePoint now,
                         int line) {
  const std::string_view stem = name.substr(0, name.rfind('.'));
  const std::string_view extension = name.substr(stem.size());
  std::string aside;
  for (TimePoint time = now;; time += std::chrono::seconds(1)) {
    const std::tm local = Local(time);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    aside = std::string(stem) + "-broken-" + stamp + std::string(extension);
    if (!Exists(dataFolder + aside)) break;
  }
  if (const auto error = RenameFile(dataFolder + std::string(name), dataFolder + aside)) {
    return {std::string(name), 0, DataProblem::HistoryNotWritten, *error};
  }
  // Whichever name it keeps after a power cut, the next start finds it whole.
  static_cast<void>(SyncFolderOf(dataFolder + aside));
  return DataError{std::string(name), line, DataProblem::HistoryBroken, 0, aside};
}

namespace {

// The history to bring up to date: the file's, or an empty one in place of a broken file set
// aside (`told` then says so), or why it cannot be had.
std::variant<History, DataError> Open(const std::string& dataFolder, TimePoint now,
                                      std::optional<DataError>& told) {
  std::variant<History, DataError> history = ReadHistory(dataFolder);
  const auto* error = std::get_if<DataError>(&history);
  if (!error || error->problem != DataProblem::HistoryBroken) return history;
  DataError setAside = SetAsideBroken(dataFolder, kHistoryFile, now, error->line);
  if (setAside.problem != DataProblem::HistoryBroken) return setAside;
  told = std::move(setAside);
  return History();
}

std::int64_t Capped(std::int64_t sum) { return std::min(sum, kMaxDayCount); }

// Adds what was studied in a course since the last update to its `course` of the day.
void AddStudy(const Study& studied, CourseDay& course) {
  course.asked = Capped(course.asked + studied.asked);
  // A typed answer is counted as it is given and graded half a second later: a save in between
  // takes the question without its right answer, which may then fall on the next day.
  course.right = std::min(Capped(course.right + studied.right), course.asked);
}

// Puts the tables' states of `mode` in its `course` of the day.
void TakeStates(const ModVokaro2& m, CourseDay& course, int mode) {
  course.states.fill(0);
  for (int i = 1; i <= m.WordCount; ++i) {
    const std::int16_t state = m.Kiroku(mode, i);
    // Startup refuses records with any other state, and the program writes no other.
    assert(state >= StateNew && state <= StateBlue);
    ++course.states[static_cast<std::size_t>(state)];
  }
}

// The row of `day`, made in its place when there is none: the clock may have been set back, and
// the file stays in order.
History::iterator RowOf(History& history, std::chrono::sys_days day) {
  auto row = std::lower_bound(
      history.begin(), history.end(), day,
      [](const HistoryDay& d, std::chrono::sys_days wanted) { return d.day < wanted; });
  if (row == history.end() || row->day != day) row = history.insert(row, HistoryDay{day});
  return row;
}

bool StudiedAny(const Studied& studied) {
  return std::any_of(studied.begin() + 1, studied.end(),
                     [](const Study& s) { return s.asked > 0; });
}

}  // namespace

std::chrono::sys_days LocalDay(TimePoint now) {
  const std::tm local = Local(now);
  return std::chrono::sys_days(
      std::chrono::year_month_day(std::chrono::year(local.tm_year + 1900),
                                  std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                  std::chrono::day(static_cast<unsigned>(local.tm_mday))));
}

std::variant<History, DataError> ReadHistory(const std::string& dataFolder) {
  auto bytes = Bytes(dataFolder + std::string(kHistoryFile));
  if (auto* error = std::get_if<DataError>(&bytes)) return std::move(*error);
  const auto& text = std::get<std::optional<std::string>>(bytes);
  if (!text) return History();
  std::variant<History, int> parsed = ParseHistory(*text);
  if (auto* history = std::get_if<History>(&parsed)) return std::move(*history);
  return DataError{std::string(kHistoryFile), std::get<int>(parsed), DataProblem::HistoryBroken};
}

std::optional<DataError> SetAsideBrokenHistory(const std::string& dataFolder, TimePoint now) {
  // One that cannot be read is left for the save to tell of; the start needs nothing of it.
  std::optional<DataError> told;
  Open(dataFolder, now, told);
  return told;
}

std::optional<DataError> UpdateHistory(const ModVokaro2& m, StudiedByDay& studied,
                                       HistoryMark mark) {
  const TimePoint now = m.Now();
  std::optional<DataError> told;
  std::variant<History, DataError> opened = Open(m.AppDir, now, told);
  if (auto* error = std::get_if<DataError>(&opened)) return std::move(*error);
  History& history = std::get<History>(opened);

  const std::chrono::sys_days today = LocalDay(now);
  const bool hasRow =
      std::binary_search(history.begin(), history.end(), HistoryDay{today},
                         [](const HistoryDay& a, const HistoryDay& b) { return a.day < b.day; });
  const bool studiedAny = std::any_of(studied.begin(), studied.end(),
                                      [](const auto& day) { return StudiedAny(day.second); });
  if (!hasRow && !studiedAny && mark == HistoryMark::None) return told;
  for (const auto& [day, study] : studied) {
    if (!StudiedAny(study)) continue;
    const auto row = RowOf(history, day);
    // A day before today gets the states it has had since; its own last save had none to give.
    const bool fresh = std::all_of(row->courses.begin(), row->courses.end(),
                                   [](const CourseDay& c) { return c == CourseDay{}; });
    for (int mode = 1; mode <= 4; ++mode) {
      CourseDay& course = row->courses[static_cast<std::size_t>(mode - 1)];
      AddStudy(study[static_cast<std::size_t>(mode)], course);
      if (fresh) TakeStates(m, course, mode);
    }
  }
  const auto studiedToday = studied.find(today);
  if (hasRow || mark != HistoryMark::None ||
      (studiedToday != studied.end() && StudiedAny(studiedToday->second))) {
    const auto row = RowOf(history, today);
    for (int mode = 1; mode <= 4; ++mode) {
      TakeStates(m, row->courses[static_cast<std::size_t>(mode - 1)], mode);
    }
    row->reset = row->reset || mark == HistoryMark::Reset;
    row->reinitialised = row->reinitialised || mark == HistoryMark::Reinitialised;
  }

  if (const auto error =
          WriteFileAtomically(m.AppDir + std::string(kHistoryFile), HistoryBytes(history))) {
    return NotWritten(*error);
  }
  studied.clear();
  return told;
}

}  // namespace core
