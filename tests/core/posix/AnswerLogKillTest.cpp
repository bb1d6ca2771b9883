#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Process.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/TestFiles.h"

using namespace core;

namespace {

const std::vector<TestEntry> kWords = {{"dog", "犬"},   {"cat", "猫"}, {"bird", "鳥"},
                                       {"horse", "馬"}, {"cow", "牛"}, {"sheep", "羊"},
                                       {"fish", "魚"},  {"frog", "蛙"}};

void WriteFolder(const ProgramDir& dir) {
  dir.WriteSjis("Kidou.dat", SettingsText(100, "\"\"", 1, 1));
  dir.WriteSjis("English.dat", DictionaryText(kWords));
  dir.WriteSjis("Kiroku.dat", RecordsText(0, kWords));
}

// What the child said, a line each, and whether it ended by itself.
struct ChildRun {
  std::vector<std::string> lines;
  bool finished = false;
};

ChildRun RunChild(const ProgramDir& dir, const std::string& mode, long killAt) {
  const ProgramDir output;
  Launch launch{ANSWER_LOG_CHILD, {dir.Path(), mode}};
  launch.environment = {{"PROVOKARO_KILL_AT", std::to_string(killAt)}};
  launch.out = output.Path("out");
  Process child(launch);
  const std::optional<int> status = child.Wait();
  ChildRun run;
  run.finished = status == 0;
  std::istringstream out(output.Read("out"));
  for (std::string line; std::getline(out, line);) run.lines.push_back(line);
  return run;
}

// The records of the line "answered N RECORDS" or "started RECORDS".
std::string RecordsOf(const std::string& line) { return line.substr(line.rfind(' ') + 1); }

// The records a start on the folder reads, as the child writes them.
std::string RecordsAfterAStart(const ProgramDir& dir) {
  ModVokaro2 m;
  const Start start = dir.StartUp(m);
  std::string text = std::to_string(m.Kiroku(1, 0));
  for (int i = 1; i <= m.WordCount; ++i) {
    for (int mode = 1; mode <= 4; ++mode) text += "," + std::to_string(m.Kiroku(mode, i));
  }
  return text;
}

}  // namespace

// The records the child said it had on the disk, one after another.
std::vector<std::string> Said(const ChildRun& run) {
  std::vector<std::string> said;
  for (const std::string& line : run.lines) {
    if (line.starts_with("counted ") || line.starts_with("answered ")) {
      said.push_back(RecordsOf(line));
    }
  }
  return said;
}

// Killed at every file event of its answers' appends and syncs, of the checkpoint's save and of
// the close's: the next start has every change of the records that was on the disk when the kill
// came, and never one twice.
TEST(AnswerLogKill, AtEveryFileEventOfACourseLosesNoAnswer) {
  ProgramDir reference;
  WriteFolder(reference);
  std::vector<std::string> after = {RecordsAfterAStart(reference)};
  const ChildRun whole = RunChild(reference, "answer", 0);
  ASSERT_TRUE(whole.finished);
  for (const std::string& records : Said(whole)) after.push_back(records);
  ASSERT_EQ(after.size(), 17u);

  int kills = 0;
  for (long killAt = 1;; ++killAt) {
    SCOPED_TRACE(testing::Message() << "killed at file event " << killAt);
    ProgramDir dir;
    WriteFolder(dir);
    const ChildRun run = RunChild(dir, "answer", killAt);
    if (run.finished) break;
    ++kills;
    const std::size_t said = Said(run).size();
    const std::string records = RecordsAfterAStart(dir);
    // The change after the last one said may have reached the disk before the kill.
    EXPECT_TRUE(records == after[said] || (said + 1 < after.size() && records == after[said + 1]))
        << "after " << said << " changes: " << records;
  }
  // Every answer appends and syncs, and the saves have several steps each.
  EXPECT_GT(kills, 30);
}

// A log of eight answers that a crash left, its start killed at every file event of applying it
// and saving it: every later start has the eight answers, once.
TEST(AnswerLogKill, AtEveryFileEventOfTheReplayLosesNothingAndAppliesNothingTwice) {
  ProgramDir crashed;
  WriteFolder(crashed);
  const ChildRun answers = RunChild(crashed, "crash", 0);
  ASSERT_TRUE(answers.finished);
  ASSERT_FALSE(answers.lines.empty());
  const std::string expected = RecordsOf(answers.lines.back());

  int kills = 0;
  for (long killAt = 1;; ++killAt) {
    SCOPED_TRACE(testing::Message() << "killed at file event " << killAt);
    ProgramDir dir;
    crashed.CopyFilesTo(dir);
    const ChildRun run = RunChild(dir, "start", killAt);
    if (run.finished) {
      EXPECT_EQ(RecordsOf(run.lines.back()), expected);
      break;
    }
    ++kills;
    EXPECT_EQ(RecordsAfterAStart(dir), expected);
    // And once more, after that start's own save.
    EXPECT_EQ(RecordsAfterAStart(dir), expected);
  }
  EXPECT_GT(kills, 5);
}
