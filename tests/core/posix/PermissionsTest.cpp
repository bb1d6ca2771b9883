#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/folder/Backup.h"
#include "core/folder/DataFiles.h"
#include "core/folder/SaveState.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"

using namespace core;

namespace {

// The process's umask while it lives.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "0%03o", static_cast<unsigned>(mode));
  return text;
}

std::string ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return Octal(info.st_mode & 07777);
}

struct UmaskCase {
  const char* name;
  mode_t umask;
};

void PrintTo(const UmaskCase& c, std::ostream* out) { *out << c.name; }

class FilePermissions : public testing::TestWithParam<UmaskCase> {};

// A file the save creates is as open(2) with 0666 would make it, so a learner's umask 077 keeps
// the records from the other users of the machine; a file it replaces keeps the mode it had,
// which is neither the umask's nor the one a save would choose.
TEST_P(FilePermissions, NewFilesFollowTheUmaskAndReplacedOnesKeepTheirMode) {
  const Umask umask(GetParam().umask);
  ProgramDir dir;
  ModVokaro2 m;
  SaveState saves;
  m.AppDir = dir.Path();
  m.CreateTables(20);
  dir.Write("Kiroku.dat", "old");
  ASSERT_EQ(::chmod(dir.Path("Kiroku.dat").c_str(), 0604), 0);

  ASSERT_EQ(SaveDictionaryAndRecords(m, saves).error, std::nullopt);

  const std::string fresh = Octal(0666 & ~GetParam().umask);
  EXPECT_EQ(ModeOf(dir.Path("English.dat")), fresh) << "written through a temporary file";
  EXPECT_EQ(ModeOf(dir.Path("Kiroku.dat")), "0604");
  const std::vector<std::string> backups = BackupNames(dir.Path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(ModeOf(dir.Path("backup/" + backups[0] + "/Kiroku.dat")), fresh) << "written in place";
}

INSTANTIATE_TEST_SUITE_P(Saves, FilePermissions,
                         testing::Values(UmaskCase{"Private", 077}, UmaskCase{"Usual", 022},
                                         UmaskCase{"Group", 002}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
