// What a start does with a journal that does not describe a commit of ours cut short: one the
// learner or another program left, changed or cut, or one that names files no commit writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/files/FileIo.h"
#include "core/files/FolderLock.h"
#include "core/folder/Backup.h"
#include "core/folder/Commit.h"
#include "core/folder/Startup.h"
#include "core/format/FileNames.h"
#include "core/text/Utf8Path.h"
#include "tests/core/PairFiles.h"
#include "tests/core/SpecialFiles.h"
#include "tests/support/Files.h"
#include "tests/support/ProgramDir.h"

using namespace core;

namespace fs = std::filesystem;

namespace {

// A data folder with its files and, beside it, a folder of someone else's holding files named as
// a journal that strays from the data folder would name them. A commit of the pair after "apple"
// was removed has been stopped after its journal: the rows turn its journal or its files into
// what no commit leaves.
class Scene {
 public:
  Scene() {
    fs::create_directory(Utf8Path(root.Path("data")));
    fs::create_directory(Utf8Path(root.Path("other")));
    for (const auto& [name, bytes] :
         std::vector<std::pair<std::string, std::string_view>>{{"Kidou.dat", kSettings},
                                                               {"English.dat", kDictionary},
                                                               {"English.bac", kDictionary},
                                                               {"Kiroku.dat", kRecords},
                                                               {"ProVokaro2", "the executable"}}) {
      Write(name, bytes);
    }
    {
      std::variant<Commit, DataError> prepared =
          Commit::Prepare(data, {{"English.dat", std::string(kDictionaryAfter)},
                                 {"Kiroku.dat", std::string(kRecordsAfter)}});
      EXPECT_EQ(std::get<Commit>(prepared).WriteJournal(), std::nullopt);
    }
    for (const auto& [name, bytes] : Tree(Utf8Path(data))) {
      if (name.starts_with("English.dat.saving-")) englishTemp = name;
      if (name.starts_with("Kiroku.dat.saving-")) kirokuTemp = name;
    }
    journal = Read(kJournalFile);
    // What a journal that strays could rename over, or rename from.
    WriteBytes(Utf8Path(other + "English.dat"), "someone else's");
    WriteBytes(Utf8Path(other + englishTemp), std::string(kDictionaryAfter));
    WriteBytes(Utf8Path(other + "x.saving-Ab12Cd"), std::string(kDictionaryAfter));
  }

  void Write(std::string_view name, std::string_view bytes) const {
    WriteBytes(Utf8Path(data + std::string(name)), std::string(bytes));
  }
  std::string Read(std::string_view name) const {
    return ReadBytes(Utf8Path(data + std::string(name)));
  }
  // The journal with one text put in place of another.
  void WriteJournalWith(const std::string& from, const std::string& to) const {
    std::string changed = journal;
    const std::size_t at = changed.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    Write(kJournalFile, changed.replace(at, from.size(), to));
  }
  void ReplaceWithFolder(const std::string& name) const {
    fs::remove(Utf8Path(data + name));
    fs::create_directory(Utf8Path(data + name));
    WriteBytes(Utf8Path(data + name + "/inside"), "kept");
  }

  ProgramDir root;
  const std::string data = root.Path("data/");
  const std::string other = root.Path("other/");
  std::string journal;
  std::string englishTemp;
  std::string kirokuTemp;
};

struct Hostile {
  const char* name;
  std::function<void(Scene&)> make;
};

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

std::vector<Hostile> HostileJournals() {
  std::vector<Hostile> rows = {
      {"NameLeadingOutOfTheFolder",
       [](Scene& s) { s.WriteJournalWith("English.dat\t", "../other/English.dat\t"); }},
      {"AbsolutePath",
       [](Scene& s) { s.WriteJournalWith("English.dat\t", s.other + "English.dat\t"); }},
      {"NulAfterTheName",
       [](Scene& s) { s.WriteJournalWith("English.dat\t", std::string("English.dat\0x\t", 14)); }},
      {"FactoryDictionary", [](Scene& s) { s.WriteJournalWith("English.dat\t", "English.bac\t"); }},
      {"Executable", [](Scene& s) { s.WriteJournalWith("English.dat\t", "ProVokaro2\t"); }},
      {"FileOfTheLearners", [](Scene& s) { s.WriteJournalWith("English.dat\t", "notes.txt\t"); }},
      {"SameFileTwice", [](Scene& s) { s.WriteJournalWith("Kiroku.dat\t", "English.dat\t"); }},
      {"TemporaryFileOutOfTheFolder",
       [](Scene& s) { s.WriteJournalWith(s.englishTemp, "../other/" + s.englishTemp); }},
      {"TemporaryFileOfAnotherDataFile",
       [](Scene& s) {
         s.Write("Kidou.dat.saving-Ab12Cd", kDictionaryAfter);
         s.WriteJournalWith(s.englishTemp, "Kidou.dat.saving-Ab12Cd");
       }},
      {"DataFileAsTemporaryFile", [](Scene& s) { s.WriteJournalWith(s.kirokuTemp, "Kidou.dat"); }},
      {"TemporaryFileIsALink",
       [](Scene& s) {
         fs::remove(Utf8Path(s.data + s.englishTemp));
         std::error_code error;
         fs::create_symlink(Utf8Path(s.other + s.englishTemp), Utf8Path(s.data + s.englishTemp),
                            error);
         if (error) GTEST_SKIP() << "no symbolic links on this system: " << error.message();
       }},
      {"TemporaryFileIsAFolder", [](Scene& s) { s.ReplaceWithFolder(s.kirokuTemp); }},
      {"TemporaryFileIsJunk",
       [](Scene& s) {
         std::string junk(kDictionaryAfter.size(), '#');
         s.Write(s.englishTemp, junk);
       }},
      {"TemporaryFileCutShort",
       [](Scene& s) { s.Write(s.kirokuTemp, kRecordsAfter.substr(0, kRecordsAfter.size() / 2)); }},
      {"JournalCutShort",
       [](Scene& s) { s.Write(kJournalFile, s.journal.substr(0, s.journal.size() - 20)); }},
      {"JournalEmpty", [](Scene& s) { s.Write(kJournalFile, ""); }},
      {"JournalBinary",
       [](Scene& s) { s.Write(kJournalFile, std::string("\x00\xff\x81\x40\r\n\x1b[2J", 10)); }},
      {"JournalIsAFolder", [](Scene& s) { s.ReplaceWithFolder(std::string(kJournalFile)); }},
      // A restore by hand, or an edit, after the journal: the records are neither the old nor the
      // new ones.
      {"TargetChangedSince", [](Scene& s) { s.Write("Kiroku.dat", "0,4,0,0,0\r\n1,3,3,3,3\r\n"); }},
  };
  for (const SpecialFile& special : SpecialFiles()) {
    rows.push_back({special.name, [make = special.make](Scene& s) {
                      fs::remove(Utf8Path(s.data + std::string(kJournalFile)));
                      make(s.data + std::string(kJournalFile));
                    }});
  }
  return rows;
}

class HostileJournal : public testing::TestWithParam<Hostile> {};

// The start goes on with the data files as they were, touches nothing outside the data folder, and
// keeps the journal and the temporary files in a folder of backup/ that no restore offers.
TEST_P(HostileJournal, IsSetAsideAndTheStartGoesOn) {
  Scene scene;
  GetParam().make(scene);
  if (testing::Test::IsSkipped()) return;
  std::map<std::string, std::string> dataFiles;
  for (const auto& [name, bytes] : Tree(Utf8Path(scene.data))) {
    const std::string top = name.substr(0, name.find('/'));
    if (!IsTempFileName(top) && top != kJournalFile) dataFiles[name] = bytes;
  }
  const auto outside = Tree(Utf8Path(scene.other));
  const bool journalIsAFile =
      fs::is_regular_file(fs::symlink_status(Utf8Path(scene.data + std::string(kJournalFile))));
  const std::string journal = journalIsAFile ? scene.Read(kJournalFile) : std::string();

  ModVokaro2 m;
  const Start start = StartUp(m, scene.data);
  ASSERT_EQ(start.outcome, StartOutcome::Run)
      << (start.error ? Describe(*start.error) : std::string());

  std::map<std::string, std::string> after = Tree(Utf8Path(scene.data));
  after.erase(std::string(kLockFile));
  std::string setAside;
  for (auto entry = after.begin(); entry != after.end();) {
    if (entry->first.starts_with("backup")) {
      if (entry->first.ends_with("-journal")) setAside = entry->first + "/";
      entry = after.erase(entry);
    } else {
      ++entry;
    }
  }
  EXPECT_EQ(after, dataFiles);
  EXPECT_EQ(Tree(Utf8Path(scene.other)), outside);
  ASSERT_NE(setAside, "") << "the journal is not set aside";
  const fs::path kept = Utf8Path(scene.data + setAside + std::string(kJournalFile));
  EXPECT_TRUE(fs::exists(fs::symlink_status(kept)));
  if (journalIsAFile) {
    EXPECT_EQ(ReadBytes(kept), journal);
  }
  EXPECT_EQ(BackupNames(scene.data), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Recovery, HostileJournal, testing::ValuesIn(HostileJournals()),
                         [](const auto& info) { return std::string(info.param.name); });

// A backup folder that is a link would lead the journal out of the data folder, and one that is a
// file holds nothing: the journal is then set aside in the data folder itself.
class SetAsideBeside : public testing::TestWithParam<bool> {};

TEST_P(SetAsideBeside, ABackupFolderThatIsALinkOrAFile) {
  const bool link = GetParam();
  Scene scene;
  const fs::path backup = Utf8Path(scene.data + std::string(kBackupFolder));
  if (link) {
    std::error_code error;
    fs::create_directory_symlink(Utf8Path(scene.other), backup, error);
    if (error) GTEST_SKIP() << "no symbolic links on this system: " << error.message();
  } else {
    WriteBytes(backup, "a file where the backups belong");
  }
  scene.Write(kJournalFile, "ProVokaro2 commit 2\nEng");
  const auto outside = Tree(Utf8Path(scene.other));

  ModVokaro2 m;
  ASSERT_EQ(StartUp(m, scene.data).outcome, StartOutcome::Run);
  EXPECT_EQ(Tree(Utf8Path(scene.other)), outside);
  int setAside = 0;
  for (const auto& [name, bytes] : Tree(Utf8Path(scene.data))) {
    if (name.ends_with("-journal/" + std::string(kJournalFile))) {
      EXPECT_EQ(bytes, "ProVokaro2 commit 2\nEng");
      ++setAside;
    }
  }
  EXPECT_EQ(setAside, 1);
  EXPECT_FALSE(fs::exists(Utf8Path(scene.data + std::string(kJournalFile))));
}

INSTANTIATE_TEST_SUITE_P(Recovery, SetAsideBeside, testing::Bool(),
                         [](const auto& info) { return info.param ? "Link" : "File"; });

}  // namespace
