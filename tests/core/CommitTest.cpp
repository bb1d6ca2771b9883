#include "core/folder/Commit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "core/files/FileIo.h"
#include "core/folder/Backup.h"
#include "core/folder/DataFiles.h"
#include "core/folder/SaveState.h"
#include "core/folder/Startup.h"
#include "core/format/DataFormat.h"
#include "core/format/FileNames.h"
#include "core/tables/Entries.h"
#include "core/wordlist/Import.h"
#include "core/wordlist/WordListFile.h"
#include "tests/core/FolderSyncFailure.h"
#include "tests/core/PairFiles.h"
#include "tests/core/Printers.h"
#include "tests/support/Files.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/UnrenameableFile.h"

using namespace core;

namespace fs = std::filesystem;

namespace {

// A program directory started up on the three words, then "apple" removed in the tables only.
class PairTest : public testing::Test {
 protected:
  PairTest() {
    dir.Write("Kidou.dat", kSettings);
    dir.Write("English.dat", kDictionary);
    dir.Write("Kiroku.dat", kRecords);
    StartAndRemoveApple();
  }

  void StartAndRemoveApple() {
    m = ModVokaro2();
    const Start start = StartUp(m, dir.Path());
    ASSERT_EQ(start.outcome, StartOutcome::Run);
    // The backups these saves would take first have tests of their own.
    saves.backedUp = true;
    RemoveEntry(m, 1);
  }

  std::vector<FileUpdate> Updates() const {
    return {{"English.dat", *DictionaryBytes(m.Words, m.WordCount)},
            {"Kiroku.dat", RecordsBytes(m.Kiroku, 2)}};
  }

  // Moves English.dat and Kiroku.dat into `elsewhere`, leaving symbolic links to them in their
  // place; gives why a link cannot be made.
  std::error_code MoveThePairBehindLinks(const ProgramDir& elsewhere) {
    std::error_code error;
    for (const char* name : {"English.dat", "Kiroku.dat"}) {
      fs::rename(dir.Path() + name, elsewhere.Path() + name);
      fs::create_symlink(elsewhere.Path() + name, dir.Path() + name, error);
      if (error) break;
    }
    return error;
  }

  // Starts up again, as after a kill, and gives what the two files then hold.
  std::pair<std::string, std::string> PairAfterRestart() {
    ModVokaro2 restarted;
    const Start start = StartUp(restarted, dir.Path());
    EXPECT_EQ(start.outcome, StartOutcome::Run);
    return {dir.Read("English.dat"), dir.Read("Kiroku.dat")};
  }

  // Only the data files are left, and any backups and history a save wrote: no journal, no
  // temporary file.
  void ExpectOnlyDataFiles() {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : dir.Snapshot()) {
      if (name != kBackupFolder && name != kHistoryFile) names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"English.dat", "Kidou.dat", "Kiroku.dat"}));
    EXPECT_EQ(JournalsSetAside(), 0);
  }

  // The data files are left, and the journal is kept in a folder of backup/ of its own.
  void ExpectJournalSetAside() {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : dir.Snapshot()) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"English.dat", "Kidou.dat", "Kiroku.dat", "backup"}));
    EXPECT_EQ(JournalsSetAside(), 1);
  }

  int JournalsSetAside() const {
    int setAside = 0;
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(dir.Path("backup"), none)) {
      if (entry.path().filename().string().ends_with("-journal") &&
          fs::exists(entry.path() / kJournalFile)) {
        ++setAside;
      }
    }
    return setAside;
  }

  // The name of a temporary file of the commit, found in the folder.
  std::string TempOf(std::string_view name) const {
    for (const auto& [file, bytes] : dir.Snapshot()) {
      if (file.starts_with(std::string(name) + ".saving-")) return file;
    }
    return "<none>";
  }

  const std::pair<std::string, std::string> kOld{kDictionary, kRecords};
  const std::pair<std::string, std::string> kNew{kDictionaryAfter, kRecordsAfter};

  ProgramDir dir;
  ModVokaro2 m;
  SaveState saves;
};

// How far a commit got before the kill: the temporary files written, then the journal, then each
// rename.
class KilledCommit : public PairTest, public testing::WithParamInterface<int> {};

TEST_P(KilledCommit, IsCompletedOrUndoneAsAWholeAtTheNextStart) {
  const int steps = GetParam();
  {
    auto prepared = Commit::Prepare(m.AppDir, Updates());
    ASSERT_TRUE(std::holds_alternative<Commit>(prepared));
    Commit& commit = std::get<Commit>(prepared);
    if (steps >= 1) {
      ASSERT_EQ(commit.WriteJournal(), std::nullopt);
    }
    for (int i = 2; i <= steps; ++i) {
      ASSERT_EQ(commit.RenameNext(), std::nullopt);
    }
    // The commit is dropped here without Finish. Once its journal is written that leaves the
    // files as a kill would; before, the commit takes its temporary files with it.
  }
  EXPECT_EQ(PairAfterRestart(), steps == 0 ? kOld : kNew);
  ExpectOnlyDataFiles();
}

std::string KillPoint(const testing::TestParamInfo<int>& info) {
  const char* names[] = {"BeforeTheJournal", "BeforeTheFirstRename", "BetweenTheRenames",
                         "BeforeTheJournalIsRemoved"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Commit, KilledCommit, testing::Values(0, 1, 2, 3), KillPoint);

// The journal the program wrote before it recorded the contents: the files' names alone. A commit
// it describes, in the state the commit left, is still completed.
class KilledFirstFormatCommit : public PairTest, public testing::WithParamInterface<int> {};

TEST_P(KilledFirstFormatCommit, IsCompletedAtTheNextStart) {
  {
    auto prepared = Commit::Prepare(m.AppDir, Updates());
    Commit& commit = std::get<Commit>(prepared);
    ASSERT_EQ(commit.WriteJournal(), std::nullopt);
    dir.Write(kJournalFile, "ProVokaro2 commit\nEnglish.dat\t" + TempOf("English.dat") +
                                "\nKiroku.dat\t" + TempOf("Kiroku.dat") + "\nend\n");
    for (int i = 2; i <= GetParam(); ++i) ASSERT_EQ(commit.RenameNext(), std::nullopt);
  }
  EXPECT_EQ(PairAfterRestart(), kNew);
  ExpectOnlyDataFiles();
}

INSTANTIATE_TEST_SUITE_P(Commit, KilledFirstFormatCommit, testing::Values(1, 2, 3), KillPoint);

// The README's restore by hand after a crash between the renames: a backup's three files copied
// over the data files. The journal then describes a folder that is no longer there, and the
// temporary records file left over must not go over the restored one.
class RestoreByHand : public PairTest, public testing::WithParamInterface<bool> {};

TEST_P(RestoreByHand, AfterACrashBetweenTheRenamesKeepsTheRestoredFiles) {
  const bool firstFormat = GetParam();
  ASSERT_EQ(TakeBackup(m.AppDir, m.Now(), {}), std::nullopt);
  const std::string backup = m.AppDir + "backup/" + BackupNames(m.AppDir).front() + "/";
  {
    auto prepared = Commit::Prepare(m.AppDir, Updates());
    Commit& commit = std::get<Commit>(prepared);
    ASSERT_EQ(commit.WriteJournal(), std::nullopt);
    if (firstFormat) {
      dir.Write(kJournalFile, "ProVokaro2 commit\nEnglish.dat\t" + TempOf("English.dat") +
                                  "\nKiroku.dat\t" + TempOf("Kiroku.dat") + "\nend\n");
    }
    ASSERT_EQ(commit.RenameNext(), std::nullopt);
  }
  for (const char* name : {"Kidou.dat", "English.dat", "Kiroku.dat"}) {
    dir.Write(name, ReadBytes(backup + name));
  }
  EXPECT_EQ(PairAfterRestart(), kOld);
  ExpectJournalSetAside();
}

INSTANTIATE_TEST_SUITE_P(Commit, RestoreByHand, testing::Bool(), [](const auto& info) {
  return info.param ? "FirstFormatJournal" : "Journal";
});

TEST_F(PairTest, CommitDroppedBeforeItsJournalLeavesNoTemporaryFile) {
  {
    auto prepared = Commit::Prepare(m.AppDir, Updates());
    ASSERT_TRUE(std::holds_alternative<Commit>(prepared));
  }
  ExpectOnlyDataFiles();
}

// A commit cut short between its renames that the start cannot complete, because the records file
// cannot be replaced yet: nothing is read, and the message names the journal.
TEST_F(PairTest, StartThatCannotCompleteACommitNamesTheJournal) {
  {
    auto prepared = Commit::Prepare(m.AppDir, Updates());
    Commit& commit = std::get<Commit>(prepared);
    ASSERT_EQ(commit.WriteJournal(), std::nullopt);
    ASSERT_EQ(commit.RenameNext(), std::nullopt);
  }
  {
    const UnrenameableFile held(dir.Path("Kiroku.dat"));
    ModVokaro2 refused;
    const Start start = StartUp(refused, dir.Path());
    EXPECT_EQ(start.outcome, StartOutcome::Fail);
    EXPECT_EQ(start.error, (DataError{"ProVokaro2.journal", 0, DataProblem::JournalUnfinished,
                                      UnrenameableFile::Error(), "Kiroku.dat"}));
    EXPECT_EQ(OfferableBackup(start, refused), std::nullopt);
  }
  EXPECT_EQ(PairAfterRestart(), kNew);
  ExpectOnlyDataFiles();
}

// A journal that may not outlast a crash could leave one among the renames with nothing to tell
// the next start how to complete them: the commit goes no further, and changes nothing.
TEST_F(PairTest, JournalThatMayNotLastStopsTheCommitChangingNothing) {
  if (!FolderSyncFailure::Possible()) GTEST_SKIP() << "no folder sync to fail on this system";
  SaveOutcome saved;
  {
    const FolderSyncFailure failing;
    saved = SaveDictionaryAndRecords(m, saves);
  }
  EXPECT_EQ(saved,
            SaveOutcome::Refusal({"English.dat", 0, DataProblem::CannotWrite, EIO, "Kiroku.dat"}));
  EXPECT_EQ(PairAfterRestart(), kOld);
  ExpectOnlyDataFiles();
}

// Renames that may not outlast a crash keep their journal, which must not reach the disk gone
// before them: the save is pending, and the next start finds the renames done and ends it.
TEST_F(PairTest, RenamesThatMayNotLastKeepTheirJournal) {
  if (!FolderSyncFailure::Possible()) GTEST_SKIP() << "no folder sync to fail on this system";
  SaveOutcome saved;
  {
    const FolderSyncFailure failing(2);
    saved = SaveDictionaryAndRecords(m, saves);
  }
  EXPECT_EQ(saved, SaveOutcome::Ending(SaveOutcome::State::Pending,
                                       {"English.dat", 0, DataProblem::CommitUnfinished, EIO}));
  EXPECT_TRUE(dir.Exists(kJournalFile));
  EXPECT_EQ(std::make_pair(dir.Read("English.dat"), dir.Read("Kiroku.dat")), kNew);
  EXPECT_EQ(PairAfterRestart(), kNew);
  ExpectOnlyDataFiles();
}

TEST_F(PairTest, JournalCutShortWhileWrittenLeavesTheOldPair) {
  auto prepared = Commit::Prepare(m.AppDir, Updates());
  ASSERT_TRUE(std::holds_alternative<Commit>(prepared));
  dir.Write(kJournalFile, "ProVokaro2 commit\nEnglish.dat\tEnglish.dat.sav");
  EXPECT_EQ(PairAfterRestart(), kOld);
  ExpectJournalSetAside();
}

TEST_F(PairTest, CommitWhoseTemporaryFileVanishedIsSetAside) {
  auto prepared = Commit::Prepare(m.AppDir, Updates());
  ASSERT_EQ(std::get<Commit>(prepared).WriteJournal(), std::nullopt);
  for (const auto& [name, bytes] : dir.Snapshot()) {
    if (name.starts_with("Kiroku.dat.")) fs::remove(dir.Path() + name);
  }
  EXPECT_EQ(PairAfterRestart(), kOld);
  ExpectJournalSetAside();
}

// A save whose journal is written but whose records file cannot be replaced yet counts as made:
// the tables keep its changes, the learner is told it will be completed, and the next save
// completes it before it writes the answers given since, which the next start then keeps.
struct PendingSave {
  const char* name;
  bool afterARemoval;  // or on a dictionary saved since, which the records alone may follow
  std::function<SaveOutcome(ModVokaro2&, SaveState&)> save;
  std::string dictionary;  // English.dat at the end
  std::string records;     // Kiroku.dat at the end, with the later answer
};

void PrintTo(const PendingSave& save, std::ostream* out) { *out << save.name; }

constexpr std::string_view kFactory = "\"English\",\"Japanese\"\r\n\"dog\",\"d\"\r\n";

const PendingSave kPendingSaves[] = {
    {"SaveDictionaryAndRecords", true,
     [](ModVokaro2& m, SaveState& saves) { return SaveDictionaryAndRecords(m, saves); },
     std::string(kDictionaryAfter), "0,10,0,0,0\r\n1,1,2,2,2\r\n2,3,3,3,3\r\n"},
    {"ResetRecords", true, [](ModVokaro2& m, SaveState& saves) { return ResetRecords(m, saves); },
     std::string(kDictionaryAfter), "0,1,0,0,0\r\n1,1,0,0,0\r\n2,0,0,0,0\r\n"},
    {"ReinitialiseDictionary", false,
     [](ModVokaro2& m, SaveState& saves) { return ReinitialiseDictionary(m, saves); },
     std::string(kFactory), "0,1,0,0,0\r\n1,1,0,0,0\r\n"},
    {"CarryOutImport", false,
     [](ModVokaro2& m, SaveState& saves) {
       return CarryOutImport(m, saves, PlanImport(m, ParseListFile("dog\td\n"), false));
     },
     std::string(kDictionaryAfter) + "\"dog\",\"d\"\r\n",
     "0,10,0,0,0\r\n1,1,2,2,2\r\n2,3,3,3,3\r\n3,0,0,0,0\r\n"},
};

class PendingPair : public PairTest, public testing::WithParamInterface<PendingSave> {};

TEST_P(PendingPair, IsCompletedBeforeTheNextSaveAndKeepsTheLaterAnswers) {
  dir.Write("English.bac", kFactory);
  if (!GetParam().afterARemoval) {
    ASSERT_EQ(SaveDictionaryAndRecords(m, saves).error, std::nullopt);
  }
  {
    const UnrenameableFile held(dir.Path("Kiroku.dat"));
    const SaveOutcome saved = GetParam().save(m, saves);
    EXPECT_EQ(saved, SaveOutcome::Ending(SaveOutcome::State::Pending,
                                         DataError{"Kiroku.dat", 0, DataProblem::CommitUnfinished,
                                                   UnrenameableFile::Error()}));
  }
  ++m.Kiroku(1, 0);
  m.Kiroku(1, 1) = 1;
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  fs::remove(dir.Path("English.bac"));
  EXPECT_EQ(PairAfterRestart(), std::make_pair(GetParam().dictionary, GetParam().records));
  ExpectOnlyDataFiles();
}

INSTANTIATE_TEST_SUITE_P(Commit, PendingPair, testing::ValuesIn(kPendingSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// A commit stopped between its renames, as one whose records file could not be replaced, while
// the tables already hold what it wrote: a save of the records alone completes it first, so that
// no later start puts its records over the newer ones.
TEST_F(PairTest, RecordsAloneCompleteAPendingCommitFirst) {
  {
    auto prepared = Commit::Prepare(m.AppDir, Updates());
    Commit& commit = std::get<Commit>(prepared);
    ASSERT_EQ(commit.WriteJournal(), std::nullopt);
    ASSERT_EQ(commit.RenameNext(), std::nullopt);
  }
  m.DictionaryBehind = false;
  m.Kiroku(1, 1) = 0;
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(PairAfterRestart(),
            std::make_pair(std::string(kDictionaryAfter),
                           std::string("0,9,0,0,0\r\n1,0,2,2,2\r\n2,3,3,3,3\r\n")));
  ExpectOnlyDataFiles();
}

// A save that is pending says it will be completed; a start that cannot complete one names the
// journal, and that only the next start will try again.
TEST(CommitMessage, SaysWhenTheSaveWillBeCompleted) {
  EXPECT_EQ(Describe({"Kiroku.dat", 0, DataProblem::CommitUnfinished, EBUSY}),
            "「Kiroku.dat」への書き込みを最後まで終えられませんでした。\r"
            "ファイルがほかのプログラムに使われています（システムエラー 番号 16）。\r"
            "書き込みは次に保存するとき、または次回の起動時に完了します。");
  EXPECT_EQ(
      Describe({"ProVokaro2.journal", 0, DataProblem::JournalUnfinished, EBUSY, "Kiroku.dat"}),
      "「ProVokaro2.journal」に記録された保存を完了できませんでした。\r"
      "「Kiroku.dat」：ファイルがほかのプログラムに使われています（システムエラー 番号 "
      "16）。\r次回の起動時に、もう一度完了させます。");
}

// A reset backs the files up first, whatever the run saved before: the backup then holds the pair
// that a pending save makes, never half of it.
TEST_F(PairTest, BackupAfterAPendingSaveHoldsThePairItMakes) {
  {
    const UnrenameableFile held(dir.Path("Kiroku.dat"));
    ASSERT_EQ(SaveDictionaryAndRecords(m, saves).state, SaveOutcome::State::Pending);
  }
  ASSERT_EQ(ResetRecords(m, saves).error, std::nullopt);
  const std::string backup = dir.Path("backup/") + BackupNames(m.AppDir).front() + "/";
  EXPECT_EQ(std::make_pair(ReadBytes(backup + "English.dat"), ReadBytes(backup + "Kiroku.dat")),
            kNew);
}

TEST_F(PairTest, RecordsAfterARemovalAreSavedWithTheDictionary) {
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(PairAfterRestart(), kNew);
  ExpectOnlyDataFiles();
}

// Either file refusing the save leaves both as they were, and the tables remember that the
// dictionary is still to be written.
class RefusedPair : public PairTest, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedPair, ChangesNeitherFileAndSaysSo) {
  const std::string file = GetParam();
  const std::string other = file == "English.dat" ? "Kiroku.dat" : "English.dat";
  dir.MakeReadOnly(file);
  const auto error = SaveRecords(m, saves).error;
  ASSERT_TRUE(error);
  EXPECT_EQ(Describe(*error),
            "「" + file + "」に書き込めませんでした。\r" +
                "書き込みや読み込みが許可されていません（読み取り専用の可能性があります）。\r" +
                "「" + file + "」も「" + other + "」も変更されていません。");
  EXPECT_EQ(std::make_pair(dir.Read("English.dat"), dir.Read("Kiroku.dat")), kOld);
  ExpectOnlyDataFiles();

  // Once the file can be written again, the next save writes both.
  fs::permissions(dir.Path() + file, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(PairAfterRestart(), kNew);
}

INSTANTIATE_TEST_SUITE_P(Commit, RefusedPair, testing::Values("English.dat", "Kiroku.dat"),
                         [](const auto& info) { return std::string(info.param).substr(0, 6); });

TEST_F(PairTest, ResetAfterARemovalWritesTheDictionaryToo) {
  ASSERT_EQ(ResetRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(PairAfterRestart(),
            std::make_pair(std::string(kDictionaryAfter),
                           std::string("0,0,0,0,0\r\n1,0,0,0,0\r\n2,0,0,0,0\r\n")));
}

// A data file that is a link stays one: the save goes to the file it points at.
TEST_F(PairTest, SavesKeepSymbolicLinks) {
  ProgramDir elsewhere;
  if (const auto error = MoveThePairBehindLinks(elsewhere)) {
    // Windows keeps links for those with the right to make them, and data files are none there.
    GTEST_SKIP() << "no symbolic links on this system: " << error.message();
  }
  ASSERT_EQ(SaveDictionaryAndRecords(m, saves).error, std::nullopt);
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  for (const char* name : {"English.dat", "Kiroku.dat"}) {
    EXPECT_TRUE(fs::is_symlink(dir.Path() + name)) << name;
  }
  EXPECT_EQ(elsewhere.Read("English.dat"), kDictionaryAfter);
  EXPECT_EQ(elsewhere.Read("Kiroku.dat"), kRecordsAfter);
  EXPECT_EQ(elsewhere.Snapshot().size(), 2u);
}

// A commit over data files that are links, cut short between its renames. The start completes it
// where the links lead, as the save would have; a link pointed elsewhere since no longer leads to
// the commit's files, and nothing is completed, nor anything moved outside the data folder.
class KilledCommitOverLinks : public PairTest, public testing::WithParamInterface<bool> {};

TEST_P(KilledCommitOverLinks, IsCompletedOnlyWhereTheLinksStillLead) {
  const bool repointed = GetParam();
  ProgramDir elsewhere;
  if (const auto error = MoveThePairBehindLinks(elsewhere)) {
    // Windows keeps links for those with the right to make them, and data files are none there.
    GTEST_SKIP() << "no symbolic links on this system: " << error.message();
  }
  {
    auto prepared = Commit::Prepare(m.AppDir, Updates());
    Commit& commit = std::get<Commit>(prepared);
    ASSERT_EQ(commit.WriteJournal(), std::nullopt);
    ASSERT_EQ(commit.RenameNext(), std::nullopt);
  }
  if (repointed) {
    elsewhere.Write("records copy", kRecords);
    fs::remove(dir.Path("Kiroku.dat"));
    fs::create_symlink(elsewhere.Path("records copy"), dir.Path("Kiroku.dat"));
  }
  const auto outside = elsewhere.Snapshot();

  EXPECT_EQ(
      PairAfterRestart(),
      repointed ? std::make_pair(std::string(kDictionaryAfter), std::string(kRecords)) : kNew);
  for (const char* name : {"English.dat", "Kiroku.dat"}) {
    EXPECT_TRUE(fs::is_symlink(dir.Path() + name)) << name;
  }
  if (repointed) {
    EXPECT_EQ(elsewhere.Snapshot(), outside);
    ExpectJournalSetAside();
  } else {
    EXPECT_EQ(elsewhere.Snapshot().size(), 2u);
    ExpectOnlyDataFiles();
  }
}

INSTANTIATE_TEST_SUITE_P(Commit, KilledCommitOverLinks, testing::Bool(), [](const auto& info) {
  return info.param ? "LinkPointedElsewhere" : "LinksAsTheCommitLeftThem";
});

TEST(Leftovers, OnlyOurTemporaryFilesAreRemovedAtStartup) {
  ProgramDir dir;
  dir.Write("Kidou.dat", kSettings);
  dir.Write("English.dat", kDictionary);
  dir.Write("Kiroku.dat", kRecords);
  for (const char* name : {"English.dat.saving-Ab12Cd", "Kiroku.dat.saving-000000"}) {
    dir.Write(name, "left by a kill");
  }
  const std::vector<std::string> kept = {"English.dat.backup", "Kiroku.dat.saving-1", "notes.txt"};
  for (const auto& name : kept) dir.Write(name, "the learner's own");
  ModVokaro2 m;
  SaveState saves;
  ASSERT_EQ(StartUp(m, dir.Path()).outcome, StartOutcome::Run);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : dir.Snapshot()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"English.dat", "English.dat.backup", "Kidou.dat",
                                             "Kiroku.dat", "Kiroku.dat.saving-1", "notes.txt"}));
}

TEST(FolderLock, SecondStartOnTheSameFolderEndsWritingNothing) {
  ProgramDir dir;
  dir.Write("Kidou.dat", "0,20,3,5,,\r\n,,,,,\r\n,,,,,\r\n");
  dir.Write("English.dat", kDictionary);
  ModVokaro2 first;
  const Start running = StartUp(first, dir.Path());
  ASSERT_EQ(running.outcome, StartOutcome::Run);
  const auto before = dir.Snapshot();

  ModVokaro2 second;
  const Start refused = StartUp(second, dir.Path());
  EXPECT_EQ(refused.outcome, StartOutcome::Fail);
  ASSERT_TRUE(refused.error);
  const std::string folder = dir.Path().substr(0, dir.Path().size() - 1);
  EXPECT_EQ(Describe(*refused.error), "「" + folder +
                                          "」のデータは使用中です。\r"
                                          "ProVokaro2 はこのデータですでに起動しています。\r"
                                          "先に起動した ProVokaro2 をお使いください。");
  EXPECT_EQ(dir.Snapshot(), before);
}

TEST(FolderLock, IsGoneWithTheRunThatHeldIt) {
  ProgramDir dir;
  dir.Write("Kidou.dat", kSettings);
  dir.Write("English.dat", kDictionary);
  ModVokaro2 m;
  SaveState saves;
  { ASSERT_EQ(StartUp(m, dir.Path()).outcome, StartOutcome::Run); }
  EXPECT_EQ(StartUp(m, dir.Path()).outcome, StartOutcome::Run);
}

}  // namespace
