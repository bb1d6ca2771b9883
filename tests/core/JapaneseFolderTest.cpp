#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/folder/Backup.h"
#include "core/folder/DataFiles.h"
#include "core/folder/SaveState.h"
#include "core/folder/Startup.h"
#include "core/text/Utf8Path.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"

using namespace core;

namespace {

// A learner may well keep the program in a folder with a Japanese name. Windows reaches such a
// name only through its UTF-16 functions, so every way into the folder is taken here: the lock,
// the reading, the backup, the commit and its temporary files.
TEST(JapaneseFolder, HoldsTheDataLikeAnyOther) {
  ProgramDir dir;
  const std::string name = "単語の練習/";
  std::filesystem::create_directory(Utf8Path(dir.Path() + name));
  dir.Write(name + "Kidou.dat", "1,20,3,5,,\r\n,,,,,\r\n,,,,,\r\n");
  dir.Write(name + "English.dat",
            "\"English\",\"Japanese\"\r\n\"apple\",\"\x82\xe8\x82\xf1\x82\xb2\"\r\n");
  dir.Write(name + "Kiroku.dat", "0,9,0,0,0\r\n1,1,1,1,1\r\n");
  dir.Write(name + "English.dat.saving-Ab12Cd", "left by a kill");

  ModVokaro2 m;
  SaveState saves;
  const Start start = StartUp(m, dir.Path() + name);
  ASSERT_EQ(start.outcome, StartOutcome::Run);
  EXPECT_EQ(m.Words(1, 1), "りんご");
  EXPECT_FALSE(dir.Exists(name + "English.dat.saving-Ab12Cd"));

  m.Kiroku(1, 1) = StateBlue;
  const SaveOutcome saved = SaveDictionaryAndRecords(m, saves);
  ASSERT_EQ(saved.error, std::nullopt);
  EXPECT_EQ(saved.backupFailure, std::nullopt);
  EXPECT_EQ(dir.Read(name + "Kiroku.dat"), "0,9,0,0,0\r\n1,3,1,1,1\r\n");
  const std::vector<std::string> backups = BackupNames(dir.Path() + name);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(dir.Read(name + "backup/" + backups[0] + "/Kiroku.dat"), "0,9,0,0,0\r\n1,1,1,1,1\r\n");

  ModVokaro2 second;
  EXPECT_EQ(StartUp(second, dir.Path() + name).outcome, StartOutcome::Fail);
}

}  // namespace
