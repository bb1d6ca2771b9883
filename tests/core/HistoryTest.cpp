#include "core/history/HistoryFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <variant>

#include "core/folder/DataFiles.h"
#include "core/folder/SaveState.h"
#include "core/history/Summary.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"

using namespace core;

using namespace std::chrono_literals;

namespace {

// Written out by hand, apart from the program's writer.
constexpr std::string_view kHeader =
    "date\tasked1\tright1\tnew1\tred1\tyellow1\tblue1\tasked2\tright2\tnew2\tred2\tyellow2\tblue2"
    "\tasked3\tright3\tnew3\tred3\tyellow3\tblue3\tasked4\tright4\tnew4\tred4\tyellow4\tblue4"
    "\treset\treinitialised\n";

// Local noon of 20 December 2026, plus whole days.
std::chrono::system_clock::time_point At(int days) {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 20 + days;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string Row(std::string_view fields) { return std::string(fields) + "\n"; }

// Four entries, of which entry i stands in state (i + mode) % 4 in each mode, so that the counts
// of every course differ; records already saved once.
class HistoryFile : public testing::Test {
 protected:
  HistoryFile() {
    m.AppDir = dir.Path();
    m.CreateTables(10);
    m.WordCount = 4;
    for (int mode = 1; mode <= 4; ++mode) {
      for (int i = 1; i <= 4; ++i) m.Kiroku(mode, i) = static_cast<std::int16_t>((i + mode) % 4);
    }
    m.Now = [this] { return now; };
  }

  // Answers in `mode`, as the courses count them.
  void Answer(int mode, int asked, int right) {
    Study& study = saves.studied[LocalDay(now)][static_cast<std::size_t>(mode)];
    study.asked += asked;
    study.right += right;
  }

  ProgramDir dir;
  ModVokaro2 m;
  SaveState saves;
  std::chrono::system_clock::time_point now = At(0);
};

}  // namespace

TEST_F(HistoryFile, TheDaysRowHoldsWhatWasAskedAndTheStatesAtItsLastSave) {
  Answer(1, 5, 3);
  Answer(4, 2, 0);
  // The right answers took entry 1 from yellow to blue in mode 1.
  m.Kiroku(1, 1) = StateBlue;
  const SaveOutcome saved = SaveRecords(m, saves);
  ASSERT_EQ(saved.error, std::nullopt);
  EXPECT_EQ(saved.historyFailure, std::nullopt);
  EXPECT_EQ(dir.Read("History.tsv"),
            std::string(kHeader) + Row("2026-12-20\t5\t3\t1\t1\t0\t2\t0\t0\t1\t1\t1\t1"
                                       "\t0\t0\t1\t1\t1\t1\t2\t0\t1\t1\t1\t1\t0\t0"));
  EXPECT_TRUE(saves.studied.empty());

  // A later save the same day adds to the row and takes the states anew; a next day has a row
  // of its own.
  Answer(1, 1, 1);
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  now = At(1);
  Answer(2, 4, 4);
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  const auto history = std::get<History>(ReadHistory(dir.Path()));
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].day, std::chrono::sys_days(2026y / 12 / 20));
  EXPECT_EQ(history[0].courses[0].asked, 6);
  EXPECT_EQ(history[0].courses[0].right, 4);
  EXPECT_EQ(history[0].courses[3].asked, 2);
  EXPECT_EQ(history[1].day, std::chrono::sys_days(2026y / 12 / 21));
  EXPECT_EQ(history[1].courses[0].asked, 0);
  EXPECT_EQ(history[1].courses[1], (CourseDay{4, 4, {1, 1, 1, 1}}));
}

TEST_F(HistoryFile, ADayWithoutQuestionsGetsNoRowButOneItHasFollowsTheStates) {
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  EXPECT_FALSE(dir.Exists("History.tsv"));
  Answer(3, 1, 1);
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  m.Kiroku(2, 1) = StateNew;
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  const auto history = std::get<History>(ReadHistory(dir.Path()));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].courses[1].states, (std::array<std::int64_t, 4>{2, 1, 1, 0}));
  EXPECT_EQ(history[0].courses[2].asked, 1);
}

// A reset and a reinitialisation are marked in the row even on a day without questions; the
// questions asked before them that day stay counted.
TEST_F(HistoryFile, AResetAndAReinitialisationAreMarked) {
  dir.Write("English.bac", "\"English\",\"Japanese\"\r\n\"apple\",\"a\"\r\n");
  Answer(2, 3, 2);
  ASSERT_EQ(ResetRecords(m, saves).error, std::nullopt);
  auto history = std::get<History>(ReadHistory(dir.Path()));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_TRUE(history[0].reset);
  EXPECT_FALSE(history[0].reinitialised);
  EXPECT_EQ(history[0].courses[1], (CourseDay{3, 2, {4, 0, 0, 0}}));

  now = At(1);
  ASSERT_EQ(ReinitialiseDictionary(m, saves).error, std::nullopt);
  history = std::get<History>(ReadHistory(dir.Path()));
  ASSERT_EQ(history.size(), 2u);
  EXPECT_FALSE(history[1].reset);
  EXPECT_TRUE(history[1].reinitialised);
  EXPECT_EQ(history[1].courses[0], (CourseDay{0, 0, {1, 0, 0, 0}}));
}

// A right answer graded after a save took its question, past midnight: the new day's row never
// holds more right answers than questions, which would make the file unreadable.
TEST_F(HistoryFile, NeverHoldsMoreRightAnswersThanQuestions) {
  Answer(1, 0, 1);
  Answer(2, 1, 0);
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  const auto history = std::get<History>(ReadHistory(dir.Path()));
  EXPECT_EQ(history.at(0).courses[0].right, 0);
  EXPECT_EQ(history.at(0).courses[1].asked, 1);
}

// Nothing of the history can stop the records: they are written first, and a history that cannot
// follow keeps what it lacks for the next save.
TEST_F(HistoryFile, OneThatCannotBeWrittenLetsTheRecordsBeSaved) {
  Answer(1, 2, 1);
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  const std::string before = dir.Read("History.tsv");
  dir.MakeReadOnly("History.tsv");
  Answer(1, 3, 3);
  m.Kiroku(2, 2) = StateBlue;
  const SaveOutcome saved = SaveRecords(m, saves);
  EXPECT_EQ(saved.state, SaveOutcome::State::Done);
  EXPECT_EQ(saved.error, std::nullopt);
  EXPECT_EQ(dir.Read("Kiroku.dat").substr(0, 33), "0,0,0,0,0\r\n1,2,3,0,1\r\n2,3,3,1,2\r\n");
  ASSERT_TRUE(saved.historyFailure);
  EXPECT_EQ(saved.historyFailure->problem, DataProblem::HistoryNotWritten);
  EXPECT_NE(Describe(*saved.historyFailure).find("単語の記録は保存されています"),
            std::string::npos);
  EXPECT_EQ(dir.Read("History.tsv"), before);

  dir.MakeWritable("History.tsv");
  const SaveOutcome again = SaveRecords(m, saves);
  ASSERT_EQ(again.error, std::nullopt);
  EXPECT_EQ(again.historyFailure, std::nullopt);
  EXPECT_EQ(std::get<History>(ReadHistory(dir.Path()))[0].courses[0].asked, 5);
}

struct BrokenCase {
  const char* name;
  std::string bytes;
  int line;
};

const std::string kGoodRow =
    "2026-12-19\t1\t1\t0\t0\t0\t1\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\t0\t1\t0\t0\n";

// The good row with field `field` (0 the date) replaced by `value`.
std::string RowWith(int field, const std::string& value) {
  std::string row = kGoodRow;
  std::size_t start = 0;
  for (int i = 0; i < field; ++i) start = row.find('\t', start) + 1;
  const std::size_t end = row.find_first_of("\t\n", start);
  return row.replace(start, end - start, value);
}

const BrokenCase kBroken[] = {
    {"OtherHeader", "date\tasked\n", 1},
    {"NoHeader", kGoodRow, 1},
    {"FieldMissing", std::string(kHeader) + kGoodRow.substr(0, kGoodRow.size() - 3) + "\n", 2},
    {"NotADay", std::string(kHeader) + RowWith(0, "2026-02-30"), 2},
    {"DateWrittenOtherwise", std::string(kHeader) + RowWith(0, "2026/12/19"), 2},
    {"Negative", std::string(kHeader) + RowWith(1, "-1"), 2},
    {"Signed", std::string(kHeader) + RowWith(3, "+1"), 2},
    {"TooLarge", std::string(kHeader) + RowWith(1, "1000000000"), 2},
    {"MoreRightThanAsked", std::string(kHeader) + RowWith(2, "2"), 2},
    {"MarkNotZeroOrOne", std::string(kHeader) + RowWith(25, "2"), 2},
    {"DaysOutOfOrder", std::string(kHeader) + RowWith(0, "2026-12-20") + RowWith(0, "2026-12-18"),
     3},
    {"DayTwice", std::string(kHeader) + kGoodRow + kGoodRow, 3},
    {"BlankLineBetweenDays", std::string(kHeader) + kGoodRow + "\n" + RowWith(0, "2026-12-20"), 3},
};

class ReadsBrokenHistory : public HistoryFile, public testing::WithParamInterface<BrokenCase> {};

// A broken history is renamed out of the way, told of once, and the next save starts a new one.
TEST_P(ReadsBrokenHistory, AsBrokenAtItsLineAndSetsItAside) {
  dir.Write("History.tsv", GetParam().bytes);
  const auto read = ReadHistory(dir.Path());
  ASSERT_TRUE(std::holds_alternative<DataError>(read));
  EXPECT_EQ(std::get<DataError>(read).line, GetParam().line);

  const std::optional<DataError> told = SetAsideBrokenHistory(dir.Path(), At(0));
  EXPECT_EQ(told, (DataError{"History.tsv", GetParam().line, DataProblem::HistoryBroken, 0,
                             "History-broken-20261220-120000.tsv"}));
  EXPECT_EQ(dir.Read("History-broken-20261220-120000.tsv"), GetParam().bytes);
  EXPECT_FALSE(dir.Exists("History.tsv"));
  EXPECT_EQ(SetAsideBrokenHistory(dir.Path(), At(0)), std::nullopt);

  Answer(1, 1, 0);
  const SaveOutcome saved = SaveRecords(m, saves);
  ASSERT_EQ(saved.error, std::nullopt);
  EXPECT_EQ(saved.historyFailure, std::nullopt);
  EXPECT_EQ(std::get<History>(ReadHistory(dir.Path())).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(HistoryFile, ReadsBrokenHistory, testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// A save finds it broken as well, sets it aside the same way and tells of it, next to a second one
// set aside within the same second.
TEST_F(HistoryFile, ASaveSetsABrokenOneAsideAndStartsAnew) {
  dir.Write("History-broken-20261220-120000.tsv", "older");
  dir.Write("History.tsv", "garbage");
  Answer(3, 2, 1);
  const SaveOutcome saved = SaveRecords(m, saves);
  ASSERT_EQ(saved.error, std::nullopt);
  EXPECT_EQ(saved.historyFailure, (DataError{"History.tsv", 1, DataProblem::HistoryBroken, 0,
                                             "History-broken-20261220-120001.tsv"}));
  EXPECT_EQ(Describe(*saved.historyFailure),
            "「History.tsv」を読み込めません。\r1 行目：学習の記録として読めない行があります。\r"
            "「History-broken-20261220-120001.tsv」に移して、新しい学習の記録を始めます。");
  EXPECT_EQ(dir.Read("History-broken-20261220-120001.tsv"), "garbage");
  EXPECT_EQ(dir.Read("History-broken-20261220-120000.tsv"), "older");
  EXPECT_EQ(std::get<History>(ReadHistory(dir.Path()))[0].courses[2].asked, 2);
}

// As they were, whichever way an editor or a spreadsheet saved them again.
TEST(HistoryBytes, ReadBackAsTheyWereAsAnEditorMaySaveThem) {
  History history(2);
  history[0].day = std::chrono::sys_days(2026y / 1 / 5);
  history[0].courses[1] = {12, 7, {100, 20, 3, 999}};
  history[0].reset = true;
  history[1].day = std::chrono::sys_days(2026y / 12 / 20);
  history[1].courses[3] = {kMaxDayCount, kMaxDayCount, {0, 0, 0, 32767}};
  history[1].reinitialised = true;
  const std::string bytes = HistoryBytes(history);
  std::string windows;
  for (const char c : bytes) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::pair<const char*, std::string> saved[] = {
      {"as written", bytes},
      {"with Windows line ends", windows},
      {"without the last line end", bytes.substr(0, bytes.size() - 1)},
      {"with a byte-order mark", "\xEF\xBB\xBF" + bytes},
      {"with a blank last line", bytes + "\n"},
      {"with blank last lines, Windows' line ends", windows + "\r\n \t\r\n"},
      {"with a mark and Windows' line ends", "\xEF\xBB\xBF" + windows + "\r\n"},
  };
  for (const auto& [how, file] : saved) {
    SCOPED_TRACE(how);
    const std::variant<History, int> read = ParseHistory(file);
    ASSERT_TRUE(std::holds_alternative<History>(read)) << "line " << std::get<int>(read);
    EXPECT_EQ(std::get<History>(read), history);
  }
  for (const std::string empty : {"", "\xEF\xBB\xBF", "\n", "\r\n"}) {
    EXPECT_EQ(ParseHistory(empty), (std::variant<History, int>{History()})) << empty;
  }
}

namespace {

// A history of the given days before 2026-12-20, a Sunday, each with `asked` questions in mode 3.
History Days(std::initializer_list<std::pair<int, int>> daysBackAndAsked) {
  History history;
  for (const auto& [back, asked] : daysBackAndAsked) {
    HistoryDay day;
    day.day = std::chrono::sys_days(2026y / 12 / 20) - std::chrono::days(back);
    day.courses[2].asked = asked;
    history.insert(history.begin(), day);
  }
  return history;
}

struct TotalsCase {
  const char* name;
  History history;
  HistoryTotals totals;
};

const TotalsCase kTotals[] = {
    {"Empty", {}, {0, 0, 0}},
    {"TodayAlone", Days({{0, 4}}), {1, 1, 4}},
    {"ThreeInARowToToday", Days({{0, 1}, {1, 2}, {2, 3}, {4, 5}}), {4, 3, 11}},
    // Not yet studied today: the run up to yesterday still stands.
    {"RunUpToYesterday", Days({{1, 2}, {2, 3}}), {2, 2, 5}},
    {"RunEndedTheDayBeforeYesterday", Days({{2, 3}, {3, 1}}), {2, 0, 4}},
    // A row of a reset alone is no day studied, and breaks the run.
    {"DayWithoutQuestions", Days({{0, 1}, {1, 0}, {2, 3}}), {2, 1, 4}},
    // The week began on Monday the 14th.
    {"LastWeekLeftOut", Days({{6, 10}, {7, 100}}), {2, 0, 10}},
};

class SumsUp : public testing::TestWithParam<TotalsCase> {};

}  // namespace

TEST_P(SumsUp, TheDaysTheRunAndTheWeek) {
  EXPECT_EQ(Totals(GetParam().history, std::chrono::sys_days(2026y / 12 / 20)), GetParam().totals);
}

INSTANTIATE_TEST_SUITE_P(HistoryTotals, SumsUp, testing::ValuesIn(kTotals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MasteredShare, IsTheBlueShareInPercent) {
  EXPECT_EQ(MasteredShare(CourseDay{0, 0, {1, 0, 2, 1}}), 25.0);
  EXPECT_EQ(MasteredShare(CourseDay{0, 0, {0, 0, 0, 3}}), 100.0);
  EXPECT_EQ(MasteredShare(CourseDay{}), 0.0);
}
