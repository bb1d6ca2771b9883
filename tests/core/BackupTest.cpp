#include "core/folder/Backup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "core/files/FileIo.h"
#include "core/folder/DataFiles.h"
#include "core/folder/SaveState.h"
#include "core/folder/Startup.h"
#include "core/tables/Entries.h"
#include "core/text/Utf8Path.h"
#include "tests/core/DirectoryReadFailure.h"
#include "tests/core/Printers.h"
#include "tests/core/SpecialFiles.h"
#include "tests/support/Files.h"
#include "tests/support/ProgramDir.h"

using namespace core;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr std::string_view kSettings = "1,20,3,5,,\r\n,,,,,\r\n,,,,,\r\n";
constexpr std::string_view kDictionary =
    "\"English\",\"Japanese\"\r\n\"apple\",\"a\"\r\n\"bird\",\"b\"\r\n";
constexpr std::string_view kRecords = "0,9,0,0,0\r\n1,1,1,1,1\r\n2,2,2,2,2\r\n";
constexpr std::string_view kBrokenRecords = "0,9,0,0,0\r\n1,x,0,0,0\r\n";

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
    saves = SaveState();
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
  SaveState saves;
  Start start;
  TimePoint now = At(0);
};

TEST_F(Backups, FirstSaveOfARunKeepsTheFilesAsTheyWereAndTheSecondDoesNot) {
  Run();
  m.Kiroku(1, 1) = StateBlue;
  const SaveOutcome first = SaveRecords(m, saves);
  ASSERT_EQ(first.error, std::nullopt);
  now += 5s;
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(Names(), (std::vector<std::string>{"20261220-120000"}));
  EXPECT_EQ(InBackup("20261220-120000", "Kidou.dat"), kSettings);
  EXPECT_EQ(InBackup("20261220-120000", "English.dat"), kDictionary);
  EXPECT_EQ(InBackup("20261220-120000", "Kiroku.dat"), kRecords);
  EXPECT_EQ(first.backupFailure, std::nullopt);

  // The next run takes one of its own.
  now += 1h;
  Run();
  ASSERT_EQ(SaveDictionaryAndRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(Names().size(), 2u);
}

TEST_F(Backups, FirstRunWithoutRecordsTakesNone) {
  fs::remove(dir.Path() + "Kiroku.dat");
  Run();
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  EXPECT_TRUE(Names().empty());
  EXPECT_FALSE(fs::exists(dir.Path() + "backup"));
}

// Resetting the records and reinitialising the dictionary each keep what they are about to
// replace, even after the run's first save has taken its backup.
TEST_F(Backups, ResetAndReinitialisationTakeOneEachTime) {
  dir.Write("English.bac", "\"English\",\"Japanese\"\r\n\"one\",\"1\"\r\n");
  Run();
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  now += 1s;
  ASSERT_EQ(ResetRecords(m, saves).error, std::nullopt);
  now += 1s;
  ASSERT_EQ(ReinitialiseDictionary(m, saves).error, std::nullopt);
  now += 1s;
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"20261220-120002", "20261220-120001", "20261220-120000"}));
  EXPECT_EQ(InBackup("20261220-120001", "Kiroku.dat"), kRecords);
  EXPECT_EQ(InBackup("20261220-120002", "English.dat"), kDictionary);
  EXPECT_EQ(InBackup("20261220-120002", "Kiroku.dat"), "0,0,0,0,0\r\n1,0,0,0,0\r\n2,0,0,0,0\r\n");
}

TEST_F(Backups, ThreeWithinASecondAllStayInTheirOrder) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(TakeBackup(dir.Path(), now, {}), std::nullopt);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"20261220-120002", "20261220-120001", "20261220-120000"}));
}

// Only the folders that a backup could have made count as backups: a real date and time of day.
TEST_F(Backups, AreTheFoldersNamedByARealTime) {
  fs::create_directory(dir.Path("backup"));
  for (const char* name : {"20261220-120000", "20261220-235960", "20261399-120000",
                           "20260230-120000", "20261220-240000", "20261220-126000",
                           "20261220-12000x", "20261220_120000", "20261220-120000-broken"}) {
    fs::create_directory(dir.Path("backup/" + std::string(name)));
  }
  dir.Write("backup/20261221-120000", "a file");
  EXPECT_EQ(Names(), (std::vector<std::string>{"20261220-235960", "20261220-120000"}));
}

// Three backups a day for 40 days: the newest ten stay, and the newest of each of the 30 days
// up to today.
TEST_F(Backups, PruningKeepsTheNewestTenAndOneADayForThirtyDays) {
  for (int day = 0; day < 40; ++day) {
    for (int hour = 0; hour < 3; ++hour) {
      ASSERT_EQ(TakeBackup(dir.Path(), At(day, hour * 3600), {}), std::nullopt);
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

// A folder outside the data folder that holds, in folders named as backups are, files that load:
// what a backup/ or a backup that is a link must never lead to. 60 of them, from 1 October 2026.
void FillWithBackups(const ProgramDir& folder) {
  for (int i = 0; i < 60; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "2026%02d%02d-120000", 10 + i / 30, 1 + i % 30);
    fs::create_directory(folder.Path(name));
    folder.Write(std::string(name) + "/Kidou.dat", kSettings);
    folder.Write(std::string(name) + "/English.dat", kDictionary);
    folder.Write(std::string(name) + "/Kiroku.dat", kRecords);
  }
}

// Makes `path` a link to the folder `to`, or skips the test where the system lets no test make
// one.
void LinkFolder(std::string to, const std::string& path) {
  if (to.ends_with('/')) to.pop_back();
  std::error_code error;
  fs::create_directory_symlink(Utf8Path(to), Utf8Path(path), error);
  if (error) GTEST_SKIP() << "no link can be made here: " << error.message();
}

// What may stand where backup/ belongs, other than a folder of the data folder's own.
struct NotOurFolder {
  const char* name;
  std::function<void(const std::string& backup, const std::string& elsewhere)> make;
};

void PrintTo(const NotOurFolder& folder, std::ostream* out) { *out << folder.name; }

class BackupFolderNotOurs : public Backups, public testing::WithParamInterface<NotOurFolder> {};

// Backups are then skipped with a message, and nothing is written, pruned or offered through it.
TEST_P(BackupFolderNotOurs, IsNotFollowedAndTheSaveGoesAhead) {
  ProgramDir elsewhere;
  FillWithBackups(elsewhere);
  const auto before = Tree(elsewhere.Path());
  GetParam().make(dir.Path("backup"), elsewhere.Path());
  if (testing::Test::IsSkipped()) return;

  Run();
  m.Kiroku(1, 1) = StateBlue;
  const SaveOutcome saved = SaveRecords(m, saves);
  ASSERT_EQ(saved.error, std::nullopt);
  EXPECT_EQ(dir.Read("Kiroku.dat"), "0,9,0,0,0\r\n1,3,1,1,1\r\n2,2,2,2,2\r\n");
  EXPECT_EQ(saved.backupFailure ? Describe(*saved.backupFailure) : "<none>",
            "バックアップ「backup/20261220-120000」を作れませんでした。\r"
            "「backup」がフォルダーではありません（ほかの場所へのリンクかファイルです）。\r"
            "バックアップなしで保存を続けます。");

  start = {};
  dir.Write("Kiroku.dat", kBrokenRecords);
  ModVokaro2 fresh;
  const Start failed = StartUp(fresh, dir.Path());
  ASSERT_EQ(failed.outcome, StartOutcome::Fail);
  EXPECT_EQ(OfferableBackup(failed, fresh), std::nullopt);
  PruneBackups(dir.Path(), now);
  EXPECT_EQ(Tree(elsewhere.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Backups, BackupFolderNotOurs,
    testing::Values(NotOurFolder{"File",
                                 [](const std::string& backup, const std::string&) {
                                   std::ofstream(backup) << "a file where the backups belong";
                                 }},
                    NotOurFolder{"LinkToAFolderOfBackups",
                                 [](const std::string& backup, const std::string& elsewhere) {
                                   LinkFolder(elsewhere, backup);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Inside backup/, a link named as a backup or as a backup cut short is none: it is neither offered
// nor gone into when the backups are pruned.
TEST_F(Backups, LinksInTheBackupFolderAreNeitherOfferedNorPruned) {
  ProgramDir elsewhere;
  FillWithBackups(elsewhere);
  const auto before = Tree(elsewhere.Path());
  fs::create_directory(dir.Path("backup"));
  LinkFolder(elsewhere.Path("20261001-120000/"), dir.Path("backup/20261001-120000"));
  if (IsSkipped()) return;
  LinkFolder(elsewhere.Path("20261002-120000/"), dir.Path("backup/20261220-120000.saving-Ab12Cd"));

  dir.Write("Kiroku.dat", kBrokenRecords);
  {
    ModVokaro2 fresh;
    const Start failed = StartUp(fresh, dir.Path());
    ASSERT_EQ(failed.outcome, StartOutcome::Fail);
    EXPECT_EQ(OfferableBackup(failed, fresh), std::nullopt);
  }
  // A month of backups, which prunes the oldest.
  for (int day = 0; day < 40; ++day) ASSERT_EQ(TakeBackup(dir.Path(), At(day), {}), std::nullopt);
  EXPECT_EQ(Names().size(), 30u);
  EXPECT_EQ(Tree(elsewhere.Path()), before);
}

// A start on a broken records file offers the newest backup that loads, and restoring it starts
// on its files, the broken ones being kept aside.
TEST_F(Backups, BrokenRecordsAreMendedFromTheNewestBackupThatLoads) {
  ASSERT_EQ(TakeBackup(dir.Path(), At(-2), {}), std::nullopt);
  dir.Write("Kiroku.dat", "0,9,0,0,0\r\n1,7,0,0,0\r\n");
  ASSERT_EQ(TakeBackup(dir.Path(), At(-1), {}), std::nullopt);
  dir.Write("Kiroku.dat", kBrokenRecords);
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

// The choices file goes into every backup, but a restore puts back the data files alone: their
// commit holds nothing else, and a backup taken before the learner made a choice restores too.
// The files of our own beside the data files: the choices and the histories.
struct OwnFile {
  const char* name;
  const char* backedUp;
  const char* later;
};
constexpr OwnFile kOwnFiles[] = {
    {"ProVokaro2.ini", "[speech]\npronounce=true\n", "[speech]\npronounce=false\n"},
    {"History.tsv", "date\tasked1\n", "date\tasked1\tright1\n"},
    {"Reviews.tsv", "time\tmode\tword\tright\thints\n",
     "time\tmode\tword\tright\thints\n2026-12-20 21:30:05\t1\tapple\t1\t0\n"},
};

TEST_F(Backups, HoldOurOwnFilesWhichARestoreLeavesAsTheyAre) {
  for (const OwnFile& own : kOwnFiles) {
    SCOPED_TRACE(own.name);
    fs::remove_all(dir.Path("backup"));
    fs::remove(dir.Path(own.name));
    ASSERT_EQ(TakeBackup(dir.Path(), At(-2), {}), std::nullopt);
    dir.Write(own.name, own.backedUp);
    ASSERT_EQ(TakeBackup(dir.Path(), At(-1), {}), std::nullopt);
    EXPECT_EQ(InBackup("20261219-120000", own.name), own.backedUp);
    dir.Write(own.name, own.later);

    for (const char* backup : {"20261219-120000", "20261218-120000"}) {
      SCOPED_TRACE(backup);
      dir.Write("Kiroku.dat", kBrokenRecords);
      ModVokaro2 fresh;
      Start failed = StartUp(fresh, dir.Path());
      ASSERT_EQ(failed.outcome, StartOutcome::Fail);
      const Start restored = RestoreAndStartUp(fresh, std::move(failed), backup, At(0));
      ASSERT_EQ(restored.outcome, StartOutcome::Run);
      EXPECT_EQ(dir.Read("Kiroku.dat"), kRecords);
      EXPECT_EQ(dir.Read(own.name), own.later);
    }
  }
}

// The windows' own files are theirs to tell of, naming them: a folder, a device or a pipe in the
// place of either is left out of the backup, which keeps the records all the same.
TEST_F(Backups, LeaveOutWhatIsNoFileInThePlaceOfTheWindowsOwnFiles) {
  std::vector<SpecialFile> specials = SpecialFiles();
  specials.push_back(
      {"Folder", "", [](const std::string& path) { fs::create_directory(Utf8Path(path)); }});
  for (const char* own : {"ProVokaro2.ini", "History.tsv"}) {
    for (const SpecialFile& special : specials) {
      SCOPED_TRACE(std::string(own) + ", " + special.name);
      fs::remove_all(dir.Path("backup"));
      special.make(dir.Path(own));
      EXPECT_EQ(TakeBackup(dir.Path(), At(0), {}), std::nullopt);
      EXPECT_EQ(Tree(Utf8Path(dir.Path("backup"))),
                (std::map<std::string, std::string>{
                    {"20261220-120000", "<folder>"},
                    {"20261220-120000/English.dat", std::string(kDictionary)},
                    {"20261220-120000/Kidou.dat", std::string(kSettings)},
                    {"20261220-120000/Kiroku.dat", std::string(kRecords)}}));
      fs::remove_all(Utf8Path(dir.Path(own)));
    }
  }
}

// A dictionary beyond what the reader takes cannot be read, but the restore replaces it all the
// same: it is kept as a file, whatever its size.
TEST_F(Backups, RestoreKeepsAFileTooLargeToReadWhole) {
  ASSERT_EQ(TakeBackup(dir.Path(), At(-1), {}), std::nullopt);
  const std::uintmax_t size = kMaxFileBytes + 10;
  {
    std::ofstream big(dir.Path() + "English.dat", std::ios::binary | std::ios::trunc);
    big << "head";
  }
  fs::resize_file(dir.Path() + "English.dat", size);
  {
    std::fstream big(dir.Path() + "English.dat", std::ios::binary | std::ios::in | std::ios::out);
    big.seekp(static_cast<std::streamoff>(size - 4));
    big << "tail";
  }

  ModVokaro2 fresh;
  Start failed = StartUp(fresh, dir.Path());
  ASSERT_EQ(failed.error, DataError("English.dat", 0, DataProblem::TooLarge));
  const std::optional<std::string> offered = OfferableBackup(failed, fresh);
  ASSERT_EQ(offered, "20261219-120000");
  ASSERT_EQ(RestoreAndStartUp(fresh, std::move(failed), *offered, At(0)).outcome,
            StartOutcome::Run);
  EXPECT_EQ(dir.Read("English.dat"), kDictionary);

  const std::string kept = dir.Path() + "backup/20261220-120000-broken/English.dat";
  ASSERT_EQ(fs::file_size(kept), size);
  std::ifstream in(kept, std::ios::binary);
  std::string head(4, '\0');
  std::string tail(4, '\0');
  in.read(head.data(), 4);
  in.seekg(static_cast<std::streamoff>(size - 4));
  in.read(tail.data(), 4);
  EXPECT_EQ(head + tail, "headtail");
}

// Each of the three files is needed: a backup that lacks one would leave the data files out of
// step, and an older whole one is offered instead.
class BackupLacking : public Backups, public testing::WithParamInterface<const char*> {};

TEST_P(BackupLacking, OneOfItsFilesIsNotOffered) {
  ASSERT_EQ(TakeBackup(dir.Path(), At(-2), {}), std::nullopt);
  ASSERT_EQ(TakeBackup(dir.Path(), At(-1), {}), std::nullopt);
  fs::remove(dir.Path() + "backup/20261219-120000/" + GetParam());
  dir.Write("Kiroku.dat", kBrokenRecords);

  ModVokaro2 fresh;
  Start failed = StartUp(fresh, dir.Path());
  ASSERT_EQ(failed.outcome, StartOutcome::Fail);
  EXPECT_EQ(OfferableBackup(failed, fresh), "20261218-120000");

  // Nor is it restored, should it lose the file after it was offered: nothing changes.
  const auto before = dir.Snapshot();
  const Start refused = RestoreAndStartUp(fresh, std::move(failed), "20261219-120000", At(0));
  EXPECT_EQ(refused.outcome, StartOutcome::Fail);
  for (const char* file : {"Kidou.dat", "English.dat", "Kiroku.dat"}) {
    EXPECT_EQ(dir.Read(file), before.at(file)) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Backups, BackupLacking, testing::Values("Kidou.dat", "English.dat", "Kiroku.dat"),
    [](const auto& info) {
      return std::string(info.param).substr(0, std::string(info.param).find('.'));
    });

TEST_F(Backups, NoneThatLoadsLeavesTheFailureAsItWas) {
  dir.Write("Kiroku.dat", "broken");
  ASSERT_EQ(TakeBackup(dir.Path(), now, {}), std::nullopt);
  ModVokaro2 fresh;
  const Start failed = StartUp(fresh, dir.Path());
  EXPECT_EQ(OfferableBackup(failed, fresh), std::nullopt);
}

TEST_F(Backups, AreNotOfferedForAFolderInUse) {
  ASSERT_EQ(TakeBackup(dir.Path(), now, {}), std::nullopt);
  Run();
  ModVokaro2 second;
  const Start refused = StartUp(second, dir.Path());
  ASSERT_EQ(refused.outcome, StartOutcome::Fail);
  EXPECT_EQ(OfferableBackup(refused, second), std::nullopt);
}

// A listing of backup/ that fails part way, as on a failing disk, ends there: neither the offer on
// the start-up's worker nor the pruning after a save is stopped by it, and nothing is lost.
TEST_F(Backups, AListingThatFailsPartWayStopsNothing) {
  if (!DirectoryReadFailure::Possible())
    GTEST_SKIP() << "no folder listing can be made to fail here";
  for (int day = -3; day < 0; ++day) ASSERT_EQ(TakeBackup(dir.Path(), At(day), {}), std::nullopt);
  dir.Write("Kiroku.dat", kBrokenRecords);
  ModVokaro2 fresh;
  const Start failed = StartUp(fresh, dir.Path());
  ASSERT_EQ(failed.outcome, StartOutcome::Fail);
  {
    const DirectoryReadFailure failing;
    std::optional<std::string> offered;
    EXPECT_NO_THROW(offered = OfferableBackup(failed, fresh));
    // One of them, as far as the listing went.
    EXPECT_TRUE(offered);
    EXPECT_NO_THROW(PruneBackups(dir.Path(), At(0)));
  }
  EXPECT_EQ(Names().size(), 3u);
}

// The room a backup is weighed against is the disk's own, as the system tells it to every
// program: were the query to fail, backups would be taken blind again.
TEST(DiskRoom, IsTheRoomTheSystemTells) {
  ProgramDir dir;
  const std::variant<DiskRoom, int> room = DiskRoomOf(dir.Path());
  ASSERT_TRUE(std::holds_alternative<DiskRoom>(room)) << std::get<int>(room);
  const DiskRoom& disk = std::get<DiskRoom>(room);
  const std::uintmax_t told = fs::space(Utf8Path(dir.Path())).available;
  // Other tests write beside this one meanwhile.
  EXPECT_LT(std::max(disk.freeBytes, told) - std::min(disk.freeBytes, told),
            std::uintmax_t{1} << 30);
  EXPECT_GE(disk.blockBytes, 512u);
  EXPECT_EQ(disk.blockBytes & (disk.blockBytes - 1), 0u);
}

}  // namespace
