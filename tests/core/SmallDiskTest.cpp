// Saves on a disk of their own that is nearly full, at each level of the room left: the save goes
// ahead whenever it alone would fit, the backup before it is skipped rather than take the save's
// room, and the records on disk are always the old ones or the new ones, whole.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/folder/Backup.h"
#include "core/folder/DataFiles.h"
#include "core/folder/SaveState.h"
#include "core/folder/Startup.h"
#include "tests/core/Printers.h"
#include "tests/core/SmallDisk.h"
#include "tests/support/Files.h"

using namespace core;

namespace {

constexpr std::uintmax_t kKiB = 1024;
constexpr std::uintmax_t kPage = 4 * kKiB;
constexpr int kWords = 2500;

const std::string kSettings = "1,3000,3,5,,\r\n,,,,,\r\n,,,,,\r\n";

std::string Dictionary() {
  std::string text = "\"English\",\"Japanese\"\r\n";
  for (int i = 1; i <= kWords; ++i) {
    text += "\"word" + std::to_string(i) + "\",\"meaning of word " + std::to_string(i) + "\"\r\n";
  }
  return text;
}

// The records with every entry in `state` (a total of 9 answers).
std::string Records(int state) {
  std::string text = "0,9,0,0,0\r\n";
  for (int i = 1; i <= kWords; ++i)
    text += std::to_string(i) + "," + std::to_string(state) + ",0,0,0\r\n";
  return text;
}

struct Save {
  const char* name;
  SaveOutcome (*run)(ModVokaro2& m, SaveState& s);
  bool withDictionary;  // whether it writes English.dat too
};

const Save kSaves[] = {{"Records", SaveRecords, false},
                       {"DictionaryAndRecords", SaveDictionaryAndRecords, true}};

void PrintTo(const Save& save, std::ostream* out) { *out << save.name; }

// What a save at one level of room left gave.
struct Outcome {
  std::optional<DataError> error;
  std::optional<DataError> backupFailure;
  std::vector<std::string> backups;
  // What a start after it reads.
  StartOutcome next = StartOutcome::Fail;
  std::string records;
};

// On a disk of its own: the files of a run before, a start, every entry answered once, the disk
// filled to leave `room`, then the save, after the run's backup unless `backUp` is false.
Outcome SaveAt(const Save& save, std::uintmax_t room, bool backUp) {
  SmallDisk disk(1024 * kKiB);
  const std::string folder = disk.Path() + "data/";
  std::filesystem::create_directory(folder);
  WriteBytes(folder + "Kidou.dat", kSettings);
  WriteBytes(folder + "English.dat", Dictionary());
  WriteBytes(folder + "Kiroku.dat", Records(StateRed));

  Outcome outcome;
  {
    ModVokaro2 m;
    SaveState saves;
    const Start start = StartUp(m, folder);
    EXPECT_EQ(start.outcome, StartOutcome::Run);
    m.Now = [] { return std::chrono::system_clock::time_point(std::chrono::hours(500000)); };
    saves.backedUp = !backUp;
    for (int i = 1; i <= kWords; ++i) m.Kiroku(1, i) = StateBlue;
    disk.LeaveFree(room);
    const SaveOutcome saved = save.run(m, saves);
    outcome.error = saved.error;
    outcome.backupFailure = saved.backupFailure;
  }
  outcome.backups = BackupNames(folder);
  for (const std::string& backup : outcome.backups) {
    EXPECT_EQ(ReadBytes(folder + "backup/" + backup + "/Kiroku.dat"), Records(StateRed));
  }
  ModVokaro2 next;
  outcome.next = StartUp(next, folder).outcome;
  outcome.records = ReadBytes(folder + "Kiroku.dat");
  return outcome;
}

class SmallDiskSave : public testing::TestWithParam<std::tuple<Save, std::uintmax_t>> {};

TEST_P(SmallDiskSave, GoesAheadWheneverItAloneFitsAndLosesNoRecord) {
  if (const auto reason = SmallDisk::Unavailable()) GTEST_SKIP() << *reason;
  const auto& [save, room] = GetParam();
  const Outcome alone = SaveAt(save, room, false);
  const Outcome outcome = SaveAt(save, room, true);

  if (!alone.error) {
    EXPECT_EQ(outcome.error, std::nullopt);
  }
  EXPECT_EQ(outcome.next, StartOutcome::Run);
  EXPECT_EQ(outcome.records, outcome.error ? Records(StateRed) : Records(StateBlue));
  if (outcome.backups.empty()) {
    EXPECT_TRUE(outcome.backupFailure);
  }
  // With room for both and a little to spare, the backup is taken.
  const std::uintmax_t both = kSettings.size() + Dictionary().size() + Records(StateRed).size() +
                              (save.withDictionary ? Dictionary().size() : 0) +
                              Records(StateBlue).size();
  if (room >= both + 16 * kPage) {
    EXPECT_EQ(outcome.backups.size(), 1u);
  }
}

std::vector<std::uintmax_t> Levels() {
  std::vector<std::uintmax_t> levels;
  for (std::uintmax_t room = 0; room <= 400 * kKiB; room += 16 * kKiB) levels.push_back(room);
  return levels;
}

INSTANTIATE_TEST_SUITE_P(Saves, SmallDiskSave,
                         testing::Combine(testing::ValuesIn(kSaves), testing::ValuesIn(Levels())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(std::get<1>(info.param) / kKiB) + "KiB";
                         });

}  // namespace
