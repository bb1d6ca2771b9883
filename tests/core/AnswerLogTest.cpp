/*
 * Lays an answer log, Kiroku.log, beside the records and the dictionary and checks what a start
 * makes of it, then drives the writer of that log itself. The fixture writes the data files and
 * takes their identities; a log carries these in its header, and a start applies its changes only
 * where they fit. What was applied shows in the tables, in the files saved again and in the
 * histories, while a refused log shows in backup/ with the rest untouched. Order matters
 * throughout: the identities must be those of the files on disk, and each change must continue
 * from the value the one before it left.
 */
#include "core/folder/AnswerLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "core/folder/DataFiles.h"
#include "core/folder/Startup.h"
#include "core/format/Crc32.h"
#include "core/history/HistoryFile.h"
#include "core/text/Utf8Path.h"
#include "tests/core/Printers.h"
#include "tests/core/SpecialFiles.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/TestFiles.h"

using namespace core;

namespace {

using Kind = LoggedChange::Kind;
using namespace std::chrono_literals;

// The four numbers are a word's states in modes 1 to 4, and rows count from 1. So "apple" is row 1
// with state 2 in mode 2, and "cat", given no states, stands at 0 in all four.
const std::vector<TestEntry> kWords = {
    {"apple", "りんご", {0, 2, 3, 1}}, {"bird", "鳥", {1, 1, 1, 1}}, {"cat", "猫"}};

// A data folder after a run that saved its records, and the identity of its pair as a start reads
// it.
class Logged : public testing::Test {
 public:
  // The identities are taken last, from the bytes as they lie on disk, records first and
  // dictionary second. The 40 is the total of questions counted so far, which the tables show as
  // Kiroku(1, 0).
  Logged() {
    dir.WriteSjis("Kidou.dat", SettingsText(100));
    dir.WriteSjis("English.dat", DictionaryText(kWords));
    dir.WriteSjis("Kiroku.dat", RecordsText(40, kWords));
    files = {RecordOf(dir.Read("Kiroku.dat")), RecordOf(dir.Read("English.dat"))};
  }

  // The header names whatever `files` holds at the time of the call, so a test that changes
  // `files` first gets a log of other files. The tail goes in unchanged, without a line being made
  // of it, which lets a test end the log in half a line.
  void WriteLog(const std::vector<LoggedChange>& changes, const std::string& tail = {}) {
    std::string bytes = AnswerLogHeader(files);
    for (const LoggedChange& change : changes) bytes += AnswerLogLine(change);
    dir.Write("Kiroku.log", bytes + tail);
  }

  // Starts as the program does, the run before having ended, and gives the start; the tables are
  // `m`.
  Start& StartAgain() {
    // Both are emptied first so that nothing of the run before can pass for a result of this one.
    // The reference given is to the one member, so a second call also changes what an earlier
    // reference shows.
    started = Start();
    m = ModVokaro2();
    started = dir.StartUp(m);
    return started;
  }

  // The folders in backup/ of what a start set aside.
  std::vector<std::string> SetAside() const {
    std::vector<std::string> names;
    // With the error code, a backup/ that does not exist gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(Utf8Path(dir.Path("backup")), error)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with("-answers")) names.push_back(name);
    }
    // The order is whatever the file system gives, so a test can rely on it only where it expects
    // a single folder.
    return names;
  }

  ProgramDir dir;
  // Must match the files on disk for a log to fit them; changed by a test only to make one that
  // does not.
  FilesIdentity files;
  ModVokaro2 m;
  Start started;
};

// A question counted: `total` is the count before it, and the change leads to one more. Counted(2,
// 1, "apple", 40) tells of 40 becoming 41, so the next one in the same log has to be given 41.
LoggedChange Counted(std::int16_t mode, std::int16_t row, const char* word, std::int16_t total,
                     const char* time = "2026-12-20 21:30:05") {
  return {time, Kind::Counted, mode, row, word, total, static_cast<std::int16_t>(total + 1), {}};
}

// The grading of a question: `before` and `after` are the word's state in that mode, and `before`
// must be what the tables hold when the change is applied.
LoggedChange Graded(Kind kind, std::int16_t mode, std::int16_t row, const char* word,
                    std::int16_t before, std::int16_t after,
                    const char* time = "2026-12-20 21:30:05") {
  return {time, kind, mode, row, word, before, after, {}};
}

}  // namespace

TEST(Crc32, IsTheOneOfZipAndPng) {
  EXPECT_EQ(Crc32(""), 0u);
  // The customary check value of CRC-32, its result for these nine digits.
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(AnswerLogFormat, ReadsBackWhatItWritesAndDropsATornLastLineAlone) {
  // A base with no records file, only a dictionary, has to survive the header too.
  const FilesIdentity base{std::nullopt, RecordOf("words")};
  const std::vector<LoggedChange> changes = {
      Counted(1, 2, "bird", 7),
      Graded(Kind::Promoted, 1, 2, "bird", 1, 2),
      {"2026-12-21 00:00:01", Kind::Meaning, 0, 3, "cat", 0, 0, "ねこ, 猫"}};
  std::string bytes = AnswerLogHeader(base);
  for (const LoggedChange& change : changes) bytes += AnswerLogLine(change);

  // A log that could not be parsed gives an int, the line at fault, and std::get then throws,
  // which fails the test.
  const auto whole = std::get<AnswerLogContent>(ParseAnswerLog(bytes));
  EXPECT_EQ(whole.base, base);
  EXPECT_EQ(whole.changes, changes);
  EXPECT_FALSE(whole.tornTail);

  // Cut anywhere in its last line, or with its last line garbled, the log keeps the lines before.
  const std::string last = AnswerLogLine(changes[2]);
  // The shortest cut takes a single byte, and that already makes the line a torn one. The loop
  // stops short of the whole line, since a log cut there would end on a complete line.
  for (std::size_t cut = 1; cut < last.size(); ++cut) {
    SCOPED_TRACE(cut);
    const auto torn =
        std::get<AnswerLogContent>(ParseAnswerLog(bytes.substr(0, bytes.size() - cut)));
    EXPECT_TRUE(torn.tornTail);
    EXPECT_EQ(torn.changes, std::vector<LoggedChange>(changes.begin(), changes.begin() + 2));
  }
  std::string garbled = bytes;
  // One flipped bit leaves the length as it was, so the damage has to be noticed from the content
  // of the line.
  garbled[garbled.size() - last.size() + 3] ^= 1;
  EXPECT_EQ(std::get<AnswerLogContent>(ParseAnswerLog(garbled)).changes.size(), 2u);
  // The same within the log is a broken log.
  garbled = bytes;
  garbled[AnswerLogHeader(base).size() + 3] ^= 1;
  EXPECT_EQ(std::get<int>(ParseAnswerLog(garbled)), 4);
  EXPECT_EQ(std::get<int>(ParseAnswerLog("")), 1);
  EXPECT_EQ(std::get<int>(ParseAnswerLog("ProVokaro2 answers 2\n")), 1);
  // The length is given because a plain literal would end at the first NUL.
  EXPECT_EQ(std::get<int>(ParseAnswerLog(std::string("\0\0\x89PNG", 6))), 1);
}

// Everything a crash cut off is brought back as the course made it, saved at once as both files,
// and the learner told in one line; the next start finds nothing more to bring back.
TEST_F(Logged, AStartBringsBackTheAnswersAndSavesThem) {
  // Seven changes make three questions, one for each Counted, and one correction. The total goes
  // 40, 41, 42, 43; of the gradings only the promotion of "apple" in mode 2 alters a state, from 2
  // to 3.
  WriteLog({Counted(2, 1, "apple", 40),
            Graded(Kind::Promoted, 2, 1, "apple", 2, 3),
            Counted(4, 2, "bird", 41),
            Graded(Kind::SetRed, 4, 2, "bird", 1, 1),
            Counted(1, 3, "cat", 42),
            Graded(Kind::Kept, 1, 3, "cat", 0, 0),
            {"2026-12-20 21:31:00", Kind::Meaning, 0, 3, "cat", 0, 0, "ねこ"}});
  const Start& start = StartAgain();
  EXPECT_EQ(start.replay.questions, 3);
  EXPECT_EQ(start.replay.corrections, 1);
  EXPECT_EQ(start.replay.setAside, std::nullopt);
  EXPECT_EQ(DescribeReplay(start.replay),
            "前回の学習のうち保存されていなかった 3 問の記録を復元しました。"
            "前回保存されていなかった辞書の修正 1 件を復元しました。");
  ASSERT_TRUE(start.replaySaved);
  EXPECT_EQ(start.replaySaved->state, SaveOutcome::State::Done);
  EXPECT_EQ(m.Kiroku(1, 0), 43);
  EXPECT_EQ(m.Kiroku(2, 1), 3);
  EXPECT_EQ(m.Words(1, 3), "ねこ");

  const std::vector<TestEntry> after = {
      {"apple", "りんご", {0, 3, 3, 1}}, {"bird", "鳥", {1, 1, 1, 1}}, {"cat", "ねこ"}};
  EXPECT_EQ(dir.ReadSjis("Kiroku.dat"), RecordsText(43, after));
  EXPECT_EQ(dir.ReadSjis("English.dat"), DictionaryText(after));
  // The save leaves a log with a header alone, naming the files just written. Under the old header
  // the log would be one of other files at the next start.
  EXPECT_EQ(dir.Read("Kiroku.log"),
            AnswerLogHeader({RecordOf(dir.Read("Kiroku.dat")), RecordOf(dir.Read("English.dat"))}));
  const Start& again = StartAgain();
  EXPECT_EQ(again.replay.changes, 0);
  EXPECT_FALSE(again.replaySaved);
  EXPECT_EQ(m.Kiroku(1, 0), 43);
}

// The history counts what was brought back on the days it was answered.
TEST_F(Logged, TheHistoryCountsTheAnswersOnTheirDays) {
  // Five seconds apart but on either side of midnight, so each question belongs to a day of its
  // own. A word already at 3 may be promoted from 3 to 3.
  WriteLog({Counted(3, 1, "apple", 40, "2026-12-19 23:59:58"),
            Graded(Kind::Promoted, 3, 1, "apple", 3, 3, "2026-12-19 23:59:58"),
            Counted(3, 2, "bird", 41, "2026-12-20 00:00:03"),
            Graded(Kind::SetRed, 3, 2, "bird", 1, 1, "2026-12-20 00:00:03")});
  ASSERT_EQ(StartAgain().replay.questions, 2);
  const History history = std::get<History>(ReadHistory(dir.Path()));
  ASSERT_GE(history.size(), 2u);
  // Mode 3 is found at index 2 of the courses. Both days have one question asked, but only the
  // promotion counts as right.
  EXPECT_EQ(history[0].day, std::chrono::sys_days(std::chrono::year(2026) / 12 / 19));
  EXPECT_EQ(history[0].courses[2].asked, 1);
  EXPECT_EQ(history[0].courses[2].right, 1);
  EXPECT_EQ(history[1].day, std::chrono::sys_days(std::chrono::year(2026) / 12 / 20));
  EXPECT_EQ(history[1].courses[2].asked, 1);
  EXPECT_EQ(history[1].courses[2].right, 0);
}

// What was graded goes into the review history, right or wrong and with its hints as the log's
// kinds tell them, by the save that the start makes.
TEST_F(Logged, TheReviewHistoryTakesTheAnswersBroughtBack) {
  // The gradings alone make lines, four out of eight changes, each with the time of the grading:
  // "bird" is counted on the 20th but graded, and listed, on the 21st. Promoted is right without
  // hints, Kept right with one, Hinted right with two, and SetRed wrong.
  WriteLog(
      {Counted(2, 1, "apple", 40), Graded(Kind::Promoted, 2, 1, "apple", 2, 3),
       Counted(1, 3, "cat", 41), Graded(Kind::Kept, 1, 3, "cat", 0, 0), Counted(4, 2, "bird", 42),
       Graded(Kind::Hinted, 4, 2, "bird", 1, 1, "2026-12-21 08:00:00"), Counted(4, 3, "cat", 43),
       Graded(Kind::SetRed, 4, 3, "cat", 0, 1, "2026-12-21 08:00:09")});
  ASSERT_EQ(StartAgain().replay.questions, 4);
  EXPECT_EQ(dir.Read("Reviews.tsv"),
            "time\tmode\tword\tright\thints\n"
            "2026-12-20 21:30:05\t2\tapple\t1\t0\n"
            "2026-12-20 21:30:05\t1\tcat\t1\t1\n"
            "2026-12-21 08:00:00\t4\tbird\t1\t2\n"
            "2026-12-21 08:00:09\t4\tcat\t0\t0\n");
}

TEST_F(Logged, ATornLastLineIsDroppedAlone) {
  // Half a line, so the question stays counted, 40 becoming 41, while its grading is lost and
  // "apple" keeps state 2.
  const std::string torn = AnswerLogLine(Graded(Kind::Promoted, 2, 1, "apple", 2, 3));
  WriteLog({Counted(2, 1, "apple", 40)}, torn.substr(0, torn.size() / 2));
  const Start& start = StartAgain();
  EXPECT_TRUE(start.replay.tornTail);
  EXPECT_EQ(start.replay.questions, 1);
  EXPECT_EQ(m.Kiroku(1, 0), 41);
  EXPECT_EQ(m.Kiroku(2, 1), 2);
}

// A log that does not describe what the files hold is never applied, but kept in backup/ with the
// reason, and the start goes on the files as they are.
struct Unfitting {
  const char* name;
  // Puts the log, or whatever stands in its place, into the folder. It is handed the fixture so
  // that it can change the identities before writing.
  std::function<void(Logged&)> write;
  AnswerLogRefusal why;
  // The line of the first change or text refused, counted from 1 with the header, or 0 where the
  // log is refused as a whole.
  int line;
};

// Found by GoogleTest when it prints a parameter; otherwise it would show the bytes of the struct.
void PrintTo(const Unfitting& c, std::ostream* out) { *out << c.name; }

class UnfittingLog : public Logged, public testing::WithParamInterface<Unfitting> {};

TEST_P(UnfittingLog, IsSetAsideWithItsReasonAndNothingOfItApplied) {
  // Read before the log is written, to compare byte for byte after the start.
  const std::string records = dir.Read("Kiroku.dat");
  const std::string dictionary = dir.Read("English.dat");
  GetParam().write(*this);
  const Start& start = StartAgain();
  ASSERT_EQ(start.outcome, StartOutcome::Run);
  ASSERT_TRUE(start.replay.setAside);
  EXPECT_EQ(start.replay.setAside->detail, static_cast<int>(GetParam().why));
  EXPECT_EQ(start.replay.setAside->line, GetParam().line);
  EXPECT_EQ(start.replay.changes, 0);
  // Nothing was applied, so no save was even tried.
  EXPECT_FALSE(start.replaySaved);
  EXPECT_EQ(m.Kiroku(1, 0), 40);
  EXPECT_EQ(m.Kiroku(2, 1), 2);
  EXPECT_EQ(m.Words(1, 3), "猫");
  EXPECT_EQ(dir.Read("Kiroku.dat"), records);
  EXPECT_EQ(dir.Read("English.dat"), dictionary);
  // symlink_status looks at the name itself, so a link left behind would be seen even if it led
  // nowhere.
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::symlink_status(Utf8Path(dir.Path("Kiroku.log")))));
  const std::vector<std::string> aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(start.replay.setAside->partner, "backup/" + aside[0]);
  EXPECT_NE(Describe(*start.replay.setAside).find("backup/" + aside[0]), std::string::npos);
  EXPECT_NE(dir.Read("backup/" + aside[0] + "/reason.txt"), "<missing>");
  // Nothing of it comes back at the next start either.
  EXPECT_FALSE(StartAgain().replay.setAside);
}

INSTANTIATE_TEST_SUITE_P(
    AnswerLog, UnfittingLog,
    testing::Values(
        Unfitting{"OfOtherFiles",
                  [](Logged& t) {
                    // Must come before WriteLog, which copies the identities into the header.
                    t.files.records = RecordOf("other records");
                    t.WriteLog({Counted(2, 1, "apple", 40)});
                  },
                  AnswerLogRefusal::OtherFiles, 0},
        Unfitting{"RowBeyondTheTable",
                  [](Logged& t) {
                    // The table ends at row 3. The first change fits by itself, yet the total is
                    // still 40 afterwards: one change that does not fit keeps the whole log from
                    // being applied.
                    t.WriteLog({Counted(2, 1, "apple", 40), Counted(2, 4, "dog", 41)});
                  },
                  AnswerLogRefusal::DoesNotFit, 5},
        Unfitting{"WordChangedInTheEditor",
                  [](Logged& t) { t.WriteLog({Graded(Kind::SetRed, 2, 2, "bard", 1, 1)}); },
                  AnswerLogRefusal::DoesNotFit, 4},
        Unfitting{"StateNotTheOneTheRecordsHold",
                  [](Logged& t) { t.WriteLog({Graded(Kind::Promoted, 2, 1, "apple", 1, 2)}); },
                  AnswerLogRefusal::DoesNotFit, 4},
        Unfitting{"GradingNoRuleMakes",
                  [](Logged& t) { t.WriteLog({Graded(Kind::Promoted, 2, 1, "apple", 2, 1)}); },
                  AnswerLogRefusal::DoesNotFit, 4},
        Unfitting{"TotalCountedTwice",
                  [](Logged& t) {
                    // The second starts from 40 again, though the first has already led to 41.
                    t.WriteLog({Counted(2, 1, "apple", 40), Counted(2, 1, "apple", 40)});
                  },
                  AnswerLogRefusal::DoesNotFit, 5},
        Unfitting{"ModeZero", [](Logged& t) { t.WriteLog({Counted(0, 1, "apple", 40)}); },
                  AnswerLogRefusal::DoesNotFit, 4},
        Unfitting{"Binary",
                  [](Logged& t) { t.dir.Write("Kiroku.log", std::string("\x89PNG\r\n\0\0", 8)); },
                  AnswerLogRefusal::Unreadable, 1},
        Unfitting{"BrokenInTheMiddle",
                  [](Logged& t) {
                    std::string line = AnswerLogLine(Counted(2, 1, "apple", 40));
                    line[2] = 'x';
                    t.dir.Write("Kiroku.log", AnswerLogHeader(t.files) + line +
                                                  AnswerLogLine(Counted(2, 1, "apple", 41)));
                  },
                  AnswerLogRefusal::Unreadable, 4},
        Unfitting{"Folder",
                  [](Logged& t) {
                    std::filesystem::create_directory(Utf8Path(t.dir.Path("Kiroku.log")));
                  },
                  AnswerLogRefusal::NotRegularFile, 0},
        Unfitting{"Huge",
                  [](Logged& t) {
                    t.dir.Write("Kiroku.log", AnswerLogHeader(t.files));
                    // Grown to 257 MiB, or 269,484,032 bytes, behind a good header: it is refused
                    // for its size, with the same reason as a folder.
                    std::filesystem::resize_file(Utf8Path(t.dir.Path("Kiroku.log")),
                                                 std::uintmax_t{257} << 20);
                  },
                  AnswerLogRefusal::NotRegularFile, 0}),
    [](const testing::TestParamInfo<Unfitting>& info) { return std::string(info.param.name); });

// What only some systems can put there: a link to an endless device, a named pipe. Neither is
// followed or read, nor does either hold the start up.
TEST_F(Logged, ALogThatIsNoFileIsSetAsideUnread) {
  for (const SpecialFile& special : SpecialFiles()) {
    SCOPED_TRACE(special.name);
    special.make(dir.Path("Kiroku.log"));
    const Start& start = StartAgain();
    ASSERT_TRUE(start.replay.setAside);
    EXPECT_EQ(start.replay.setAside->detail, static_cast<int>(AnswerLogRefusal::NotRegularFile));
    // The name has to be free again, as the next round makes its own special file there.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(Utf8Path(dir.Path("Kiroku.log")))));
  }
}

// A save that cannot write the files leaves the log as it is: it still continues them, and the
// answers after it go on into it.
TEST_F(Logged, ABringingBackThatCannotBeSavedKeepsTheLog) {
  WriteLog({Counted(2, 1, "apple", 40)});
  dir.MakeReadOnly("Kiroku.dat");
  const Start& start = StartAgain();
  // A save was tried and refused, which differs from no save at all, where this is empty.
  ASSERT_TRUE(start.replaySaved);
  EXPECT_TRUE(start.replaySaved->Refused());
  // The answer is in the tables all the same, so the run goes on from 41 although the file still
  // says 40.
  EXPECT_EQ(m.Kiroku(1, 0), 41);
  const auto log = std::get<AnswerLogContent>(ParseAnswerLog(dir.Read("Kiroku.log")));
  EXPECT_EQ(log.base, files);
  EXPECT_EQ(log.changes.size(), 1u);
  dir.MakeWritable("Kiroku.dat");
}

// The writer appends each change with a sync of its own, off the caller's thread; a save begins a
// new log that no line of the old one reaches.
TEST_F(Logged, TheWriterSyncsEveryChangeAndASaveBeginsANewLog) {
  // Atomic because the writer raises it on its own thread while the test reads it.
  std::atomic<int> syncs = 0;
  Start& start = StartAgain();
  SaveState& saves = start.saves;
  {
    AnswerLog log(dir.Path(), saves.files, [&syncs](AppendOnlyFile& file) {
      ++syncs;
      return file.SyncData();
    });
    // Through this pointer the save reaches the log and begins it anew.
    saves.log = &log;
    log.Append(Counted(2, 1, "apple", 40));
    log.WaitUntilSynced();
    // At least one, as the number of syncs is not fixed to the number of changes.
    EXPECT_GE(syncs, 1);
    log.Append(Graded(Kind::Promoted, 2, 1, "apple", 2, 3));
    log.WaitUntilSynced();
    auto content = std::get<AnswerLogContent>(ParseAnswerLog(dir.Read("Kiroku.log")));
    EXPECT_EQ(content.base, files);
    EXPECT_EQ(content.changes.size(), 2u);
    EXPECT_EQ(log.Changes(), 2u);

    // The log is never given the tables, so the test makes the same two changes in them by hand,
    // as a course would, before saving.
    m.Kiroku(1, 0) = 41;
    m.Kiroku(2, 1) = 3;
    ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
    EXPECT_EQ(log.Changes(), 0u);
    content = std::get<AnswerLogContent>(ParseAnswerLog(dir.Read("Kiroku.log")));
    // Saving the records gives Kiroku.dat a new identity, which the new header must carry; the
    // dictionary was not written and keeps its old one.
    EXPECT_EQ(content.base.records, RecordOf(dir.Read("Kiroku.dat")));
    EXPECT_EQ(content.base.dictionary, files.dictionary);
    EXPECT_TRUE(content.changes.empty());
    // Continues from the saved total of 41. No wait follows, so the line depends on the end of the
    // block, where the log is destroyed.
    log.Append(Counted(1, 2, "bird", 41));
  }
  // The end of the writer waits for what it was given.
  const auto content = std::get<AnswerLogContent>(ParseAnswerLog(dir.Read("Kiroku.log")));
  EXPECT_EQ(content.changes, std::vector<LoggedChange>{Counted(1, 2, "bird", 41)});
  // The new log fits the saved files, so only the question after the save is brought back.
  EXPECT_EQ(StartAgain().replay.questions, 1);
}

TEST_F(Logged, AWriterThatCannotWriteSaysSoOnce) {
  Start& start = StartAgain();
  // Made after the start, which would otherwise have set the folder aside and left the name free
  // for the writer.
  std::filesystem::create_directory(Utf8Path(dir.Path("Kiroku.log")));
  AnswerLog log(dir.Path(), start.saves.files);
  log.Append(Counted(2, 1, "apple", 40));
  log.Append(Counted(2, 1, "apple", 41));
  log.WaitUntilSynced();
  // Waiting first makes sure that the writer has met the failure. Two changes were lost to it, but
  // it is handed out once, and taking it leaves nothing for the second call.
  const std::optional<DataError> failure = log.TakeFailure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->problem, DataProblem::AnswerLogNotWritten);
  // Compares only the first line of the description, up to its carriage return.
  EXPECT_EQ(Describe(*failure).substr(0, Describe(*failure).find('\r')),
            "解答の記録「Kiroku.log」に書き込めませんでした。");
  EXPECT_EQ(log.TakeFailure(), std::nullopt);
}
