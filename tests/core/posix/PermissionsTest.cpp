#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/DataFiles.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"

namespace {

TEST(FilePermissions, SavedFileKeepsThoseOfTheOldOne) {
  ProgramDir dir;
  ModVokaro2 m;
  m.AppDir = dir.Path();
  m.CreateTables(20);
  dir.Write("Kiroku.dat", "old");
  ::chmod((dir.Path() + "Kiroku.dat").c_str(), 0600);
  ASSERT_EQ(SaveRecords(m).error, std::nullopt);
  struct stat info {};
  ASSERT_EQ(::stat((dir.Path() + "Kiroku.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
