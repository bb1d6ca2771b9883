/*
 * Checks, on Windows, that PrepareDataFolder goes by APPDATA where the program is installed and by
 * the executable's folder where it is portable. Tests arrange a fresh Machine, pass the
 * environment as XDG_DATA_HOME, HOME and APPDATA in that order, and compare the folders, the error
 * and the files left behind. Two tables drive the success and failure suites; plain tests cover a
 * program without its share folder and a relative APPDATA. Paths are UTF-8 strings and pass
 * through Utf8Path before std::filesystem sees them.
 */
#include "core/DataFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "core/Startup.h"
#include "core/Utf8Path.h"
#include "tests/core/Machine.h"
#include "tests/core/Printers.h"

namespace fs = std::filesystem;

namespace {

// data and sounds are paths inside the Machine, turned into real ones by At. The trailing slash of
// data matters, as file names are appended to it directly.
struct LayoutCase {
  const char* name;
  bool kidouBesideExecutable;
  const char* appData;
  const char* data;
  const char* sounds;
};

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, ChoosesTheFoldersAndFillsAnInstalledOneWithTheDeliveredFiles) {
  const LayoutCase& layout = GetParam();
  Machine machine;
  if (layout.kidouBesideExecutable) machine.Write("/prefix/bin/Kidou.dat", "portable");
  const Variable appData(machine, layout.appData);
  // What a POSIX system would go by counts for nothing here.
  const Variable xdg(machine, "/xdg");
  const Variable home(machine, "/home");

  const DataFolder folder =
      PrepareDataFolder(machine.Program(), {xdg.get(), home.get(), appData.get()});

  ASSERT_EQ(folder.error, std::nullopt);
  EXPECT_EQ(folder.data, machine.At(layout.data));
  EXPECT_EQ(folder.sounds, machine.At(layout.sounds));
  // Holds for portable and installed rows alike: HOME and XDG are both set, yet neither folder may
  // be used. is_empty would throw if the Machine had no /home.
  EXPECT_TRUE(fs::is_empty(Utf8Path(machine.At("/home"))));
  EXPECT_FALSE(fs::exists(Utf8Path(machine.At("/xdg"))));
  if (layout.kidouBesideExecutable) {
    EXPECT_EQ(machine.Read("/prefix/bin/Kidou.dat"), "portable");
    // A portable copy is not filled, so the checks for delivered files below do not apply to it.
    return;
  }
  for (const auto& [name, bytes] : kDelivered) {
    EXPECT_EQ(machine.Read(layout.data + name), bytes) << name;
  }
  EXPECT_FALSE(fs::exists(Utf8Path(machine.At(layout.data) + "Kiroku.dat")));
}

// Only a Kidou.dat beside the executable changes the choice: with the same "/appdata", the data go
// to /prefix/bin/ in the first row and to /appdata/ProVokaro2/ in the second.
INSTANTIATE_TEST_SUITE_P(
    DataFolder, Layout,
    testing::Values(
        LayoutCase{"PortableIgnoresAppData", true, "/appdata", "/prefix/bin/", "/prefix/bin/wav/"},
        LayoutCase{"InstalledInAppData", false, "/appdata", "/appdata/ProVokaro2/",
                   "/prefix/share/provokaro2/wav/"},
        // A Japanese user name is in the path of every file of that user's profile.
        LayoutCase{"InstalledInAJapaneseProfile", false, "/ユーザー/AppData/Roaming",
                   "/ユーザー/AppData/Roaming/ProVokaro2/", "/prefix/share/provokaro2/wav/"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the installed layout makes an installed program: an executable with no share/provokaro2
// beside its folder is a portable copy, one without its Kidou.dat too, whatever the learner's
// profile holds. Its start then fails on that Kidou.dat, as it always has.
TEST(DataFolder, AProgramThatIsNotInstalledKeepsItsDataBesideIt) {
  // One round has no learner's folder, the other a complete one; the expected result is the same.
  for (const bool learnersFolder : {false, true}) {
    Machine machine;
    fs::remove_all(Utf8Path(machine.At("/prefix/share")));
    if (learnersFolder) {
      fs::create_directories(Utf8Path(machine.At("/appdata/ProVokaro2")));
      for (const auto& [name, bytes] : kDelivered) {
        machine.Write("/appdata/ProVokaro2/" + name, bytes);
      }
    }
    const Variable appData(machine, "/appdata");
    // Taken after the share folder is removed and the learner's files are written, so that the
    // later comparison sees only what the call does.
    const auto before = Tree(machine.Root());

    const DataFolder folder =
        PrepareDataFolder(machine.Program(), {nullptr, nullptr, appData.get()});

    ASSERT_EQ(folder.error, std::nullopt);
    EXPECT_EQ(folder.data, machine.At("/prefix/bin/"));
    EXPECT_EQ(folder.sounds, machine.At("/prefix/bin/wav/"));
    EXPECT_EQ(Tree(machine.Root()), before);
    ModVokaro2 m;
    const Start start = StartUp(m, folder.data);
    EXPECT_EQ(start.outcome, StartOutcome::Fail);
    EXPECT_EQ(start.error, (DataError{"Kidou.dat", 0, DataProblem::CannotOpen, ENOENT}));
  }
}

// "Roaming" is set but not absolute, which gets the same message as an unset APPDATA.
TEST(DataFolder, SaysWhenAppDataDoesNotTellWhereTheDataGo) {
  Machine machine;
  const DataFolder folder = PrepareDataFolder(machine.Program(), {nullptr, nullptr, "Roaming"});
  ASSERT_NE(folder.error, std::nullopt);
  EXPECT_EQ(Describe(*folder.error),
            "データフォルダーの場所がわかりません。\r"
            "環境変数 APPDATA が設定されていないか、絶対パスではありません。");
}

struct FailureCase {
  const char* name;
  void (*arrange)(const Machine&);
  // Null is an unset variable and "" an empty one; both end in NoDataHome.
  const char* appData;
  // What the error names.
  const char* path;
  // NoDataHome goes with the variable's name and error number 0, the other problems with a path
  // and an errno value.
  DataProblem problem;
  int errorNumber;
};

class FailedDataFolder : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedDataFolder, NamesWhatFailedAndWritesNothing) {
  const FailureCase& failure = GetParam();
  Machine machine;
  failure.arrange(machine);
  const Variable appData(machine, failure.appData);
  // HOME is usable in every failure row, which shows that it is no fallback for a bad APPDATA.
  const Variable home(machine, "/home");
  const auto before = Tree(machine.Root());

  const DataFolder folder =
      PrepareDataFolder(machine.Program(), {nullptr, home.get(), appData.get()});

  // "APPDATA" has to come back from At unchanged, since the message contains the bare name and is
  // searched for it below.
  const std::string path = machine.At(failure.path);
  ASSERT_NE(folder.error, std::nullopt);
  EXPECT_EQ(*folder.error, (DataError{path, 0, failure.problem, failure.errorNumber}));
  EXPECT_NE(Describe(*folder.error).find(path), std::string::npos) << Describe(*folder.error);
  // When a delivered file is missing, this also rules out a data folder left behind half filled.
  EXPECT_EQ(Tree(machine.Root()), before);
}

void Nothing(const Machine&) {}
// With a file in the place of the parent folder, ProVokaro2 cannot be created under it: ENOTDIR.
void FileAsAppData(const Machine& machine) { machine.Write("/appdata", "a file"); }
void NoDeliveredFactoryCopy(const Machine& machine) {
  fs::remove(Utf8Path(machine.At("/prefix/share/provokaro2/English.bac")));
}

// The missing factory copy is reported under /prefix/share, where it was to be read, not under
// /appdata.
INSTANTIATE_TEST_SUITE_P(
    DataFolder, FailedDataFolder,
    testing::Values(
        FailureCase{"NoAppData", Nothing, nullptr, "APPDATA", DataProblem::NoDataHome, 0},
        FailureCase{"EmptyAppData", Nothing, "", "APPDATA", DataProblem::NoDataHome, 0},
        FailureCase{"RelativeAppData", Nothing, "Roaming", "APPDATA", DataProblem::NoDataHome, 0},
        FailureCase{"AppDataIsAFile", FileAsAppData, "/appdata", "/appdata/ProVokaro2",
                    DataProblem::CannotWrite, ENOTDIR},
        FailureCase{"DeliveredFileMissing", NoDeliveredFactoryCopy, "/appdata",
                    "/prefix/share/provokaro2/English.bac", DataProblem::CannotOpen, ENOENT}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
