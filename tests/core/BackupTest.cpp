#include "core/Backup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/DataFiles.h"
#include "core/Entries.h"
#include "core/Startup.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr std::string_view kSettings = "1,20,3,5,,\r\n,,,,,\r\n,,,,,\r\n";
constexpr std::string_view kDictionary =
    "\"English\",\"Japanese\"\r\n\"apple\",\"a\"\r\n\"bird\",\"b\"\r\n";
constexpr std::string_view kRecords = "0,9,0,0,0\r\n1,1,1,1,1\r\n2,2,2,2,2\r\n";

// Local noon of 20 December 2026, plus whole days and seconds.
TimePoint At(int days, int seconds = 0) {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 20 + days;
  local.tm_hour = 12;
  local.tm_sec = seconds;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// A data folder that has run before, and a clock for it that a test moves on by hand.
class Backups : public testing::Test {
 protected:
  Backups() {
    dir.Write("Kidou.dat", kSettings);
    dir.Write("English.dat", kDictionary);
    dir.Write("Kiroku.dat", kRecords);
  }

  ModVokaro2& Run() {
    m = ModVokaro2();
    // The run before ends first, giving up the folder.
    start = {};
    start = StartUp(m, dir.Path());
    EXPECT_EQ(start.outcome, StartOutcome::Run);
    m.Now = [this] { return now; };
    return m;
  }

  std::vector<std::string> Names() const { return BackupNames(dir.Path()); }
  // A file of a backup as it lies on disk.
  std::string InBackup(const std::string& name, const char* file) const {
    return dir.Read("backup/" + name + "/" + file);
  }

  ProgramDir dir;
  ModVokaro2 m;
  Start start;
  TimePoint now = At(0);
};

TEST_F(Backups, FirstSaveOfARunKeepsTheFilesAsTheyWereAndTheSecondDoesNot) {
  Run();
  m.Kiroku(1, 1) = StateBlue;
  ASSERT_EQ(SaveRecords(m).error, std::nullopt);
  now += 5s;
  ASSERT_EQ(SaveRecords(m).error, std::nullopt);
  EXPECT_EQ(Names(), (std::vector<std::string>{"20261220-120000"}));
  EXPECT_EQ(InBackup("20261220-120000", "Kidou.dat"), kSettings);
  EXPECT_EQ(InBackup("20261220-120000", "English.dat"), kDictionary);
  EXPECT_EQ(InBackup("20261220-120000", "Kiroku.dat"), kRecords);
  EXPECT_EQ(m.BackupFailure, std::nullopt);

  // The next run takes one of its own.
  now += 1h;
  Run();
  ASSERT_EQ(SaveDictionaryAndRecords(m).error, std::nullopt);
  EXPECT_EQ(Names().size(), 2u);
}

TEST_F(Backups, FirstRunWithoutRecordsTakesNone) {
  fs::remove(dir.Path() + "Kiroku.dat");
  Run();
  ASSERT_EQ(SaveRecords(m).error, std::nullopt);
  EXPECT_TRUE(Names().empty());
  EXPECT_FALSE(fs::exists(dir.Path() + "backup"));
}

// Resetting the records and reinitialising the dictionary each keep what they are about to
// replace, even after the run's first save has taken its backup.
TEST_F(Backups, ResetAndReinitialisationTakeOneEachTime) {
  dir.Write("English.bac", "\"English\",\"Japanese\"\r\n\"one\",\"1\"\r\n");
  Run();
  ASSERT_EQ(SaveRecords(m).error, std::nullopt);
  now += 1s;
  ASSERT_EQ(ResetRecords(m).error, std::nullopt);
  now += 1s;
  ASSERT_EQ(ReinitialiseDictionary(m).error, std::nullopt);
  now += 1s;
  ASSERT_EQ(SaveRecords(m).error, std::nullopt);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"20261220-120002", "20261220-120001", "20261220-120000"}));
  EXPECT_EQ(InBackup("20261220-120001", "Kiroku.dat"), kRecords);
  EXPECT_EQ(InBackup("20261220-120002", "English.dat"), kDictionary);
  EXPECT_EQ(InBackup("20261220-120002", "Kiroku.dat"), "0,0,0,0,0\r\n1,0,0,0,0\r\n2,0,0,0,0\r\n");
}

TEST_F(Backups, ThreeWithinASecondAllStayInTheirOrder) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(TakeBackup(dir.Path(), now), std::nullopt);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"20261220-120002", "20261220-120001", "20261220-120000"}));
}

// Three backups a day for 40 days: the newest ten stay, and the newest of each of the 30 days
// up to today.
TEST_F(Backups, PruningKeepsTheNewestTenAndOneADayForThirtyDays) {
  for (int day = 0; day < 40; ++day) {
    for (int hour = 0; hour < 3; ++hour) {
      ASSERT_EQ(TakeBackup(dir.Path(), At(day, hour * 3600)), std::nullopt);
    }
  }
  std::map<std::string, int> perDay;
  for (const std::string& name : Names()) ++perDay[name.substr(0, 8)];
  // Day 39 (28 January 2027) is today: its three are among the newest ten, as are the three of
  // each of the two days before and the last of the day before those.
  EXPECT_EQ(perDay.size(), 30u);
  EXPECT_EQ(perDay.begin()->first, "20261230");
  EXPECT_EQ(perDay["20270128"], 3);
  EXPECT_EQ(perDay["20270127"], 3);
  EXPECT_EQ(perDay["20270126"], 3);
  EXPECT_EQ(perDay["20270125"], 1);
  EXPECT_EQ(Names().size(), 10u + 26u);
  EXPECT_EQ(Names()[29], "20270105-140000");
}

TEST_F(Backups, OneThatCannotBeWrittenDoesNotStopTheSave) {
  dir.Write("backup", "a file where the backups belong");
  Run();
  m.Kiroku(1, 1) = StateBlue;
  ASSERT_EQ(SaveRecords(m).error, std::nullopt);
  EXPECT_EQ(dir.Read("Kiroku.dat"), "0,9,0,0,0\r\n1,3,1,1,1\r\n2,2,2,2,2\r\n");
  ASSERT_TRUE(m.BackupFailure);
  EXPECT_EQ(Describe(*m.BackupFailure),
            "バックアップ「backup/20261220-120000」を作れませんでした。\r"
            "同じ名前のファイルがあります。\r"
            "バックアップなしで保存を続けます。");
}

// A start on a broken records file offers the newest backup that loads, and restoring it starts
// on its files, the broken ones being kept aside.
TEST_F(Backups, BrokenRecordsAreMendedFromTheNewestBackupThatLoads) {
  ASSERT_EQ(TakeBackup(dir.Path(), At(-2)), std::nullopt);
  dir.Write("Kiroku.dat", "0,9,0,0,0\r\n1,7,0,0,0\r\n");
  ASSERT_EQ(TakeBackup(dir.Path(), At(-1)), std::nullopt);
  dir.Write("Kiroku.dat", "0,9,0,0,0\r\n1,x,0,0,0\r\n");
  const auto before = dir.Snapshot();

  ModVokaro2 fresh;
  Start failed = StartUp(fresh, dir.Path());
  ASSERT_EQ(failed.outcome, StartOutcome::Fail);
  const std::optional<std::string> offered = OfferableBackup(failed, fresh);
  ASSERT_EQ(offered, "20261218-120000");
  EXPECT_EQ(RestoreQuestion(*failed.error, *offered),
            "「Kiroku.dat」を読み込めません。\r2 行目：整数でない値があります。\r\r"
            "2026年12月18日 12時00分00秒 のバックアップがあります。\r"
            "このバックアップに戻して起動しますか？\r"
            "（いまのファイルは backup フォルダーに残します）");
  // Asking writes nothing, so that キャンセル leaves everything as it was.
  EXPECT_EQ(dir.Snapshot(), before);

  const Start restored = RestoreAndStartUp(fresh, std::move(failed), *offered, At(0));
  ASSERT_EQ(restored.outcome, StartOutcome::Run);
  EXPECT_EQ(fresh.Kiroku(1, 1), 1);
  EXPECT_EQ(fresh.Kiroku(4, 2), 2);
  EXPECT_EQ(dir.Read("Kiroku.dat"), kRecords);
  EXPECT_EQ(dir.Read("backup/20261220-120000-broken/Kiroku.dat"), "0,9,0,0,0\r\n1,x,0,0,0\r\n");
  // The broken files are no backup to offer or to prune.
  EXPECT_EQ(Names().size(), 2u);
}

TEST_F(Backups, NoneThatLoadsLeavesTheFailureAsItWas) {
  dir.Write("Kiroku.dat", "broken");
  ASSERT_EQ(TakeBackup(dir.Path(), now), std::nullopt);
  ModVokaro2 fresh;
  const Start failed = StartUp(fresh, dir.Path());
  EXPECT_EQ(OfferableBackup(failed, fresh), std::nullopt);
}

TEST_F(Backups, AreNotOfferedForAFolderInUse) {
  ASSERT_EQ(TakeBackup(dir.Path(), now), std::nullopt);
  Run();
  ModVokaro2 second;
  const Start refused = StartUp(second, dir.Path());
  ASSERT_EQ(refused.outcome, StartOutcome::Fail);
  EXPECT_EQ(OfferableBackup(refused, second), std::nullopt);
}

}  // namespace
