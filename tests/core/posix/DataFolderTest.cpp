/*
 * Checks, on POSIX, which folders PrepareDataFolder chooses for the learner's data and the sounds,
 * and what it leaves on disk. Each test builds a fresh Machine, arranges files in it, makes the
 * call with chosen XDG_DATA_HOME and HOME values and compares the returned folders or error. One
 * parameterised suite runs the layouts that succeed, another the failures; the plain tests cover
 * folders already holding files, a missing share folder and a relative HOME. Arranging has to come
 * before the call, and before the Tree snapshot where a test compares the whole tree.
 */
#include "core/DataFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include "core/Startup.h"
#include "tests/core/Machine.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"

namespace fs = std::filesystem;

namespace {

// Tests look this name up as it stands, from the working directory, where a folder made from the
// relative value would appear.
constexpr char kRelative[] = "provokaro-relative-data-home";

// Paths here are the Machine's own and go through At before they are compared. data ends in a
// slash because file names are appended directly: "/xdg/ProVokaro2/" + "English.dat".
struct LayoutCase {
  const char* name;
  bool kidouBesideExecutable;
  // Null stands for an unset variable, "" for one set to nothing; both are expected to fall back
  // to HOME.
  const char* xdg;
  const char* data;
  const char* sounds;
};

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, ChoosesTheFoldersAndFillsAnInstalledOneWithTheDeliveredFiles) {
  const LayoutCase& layout = GetParam();
  Machine machine;
  // The text is a marker: a delivered file copied over this one would change what is read back
  // below.
  if (layout.kidouBesideExecutable) machine.Write("/prefix/bin/Kidou.dat", "portable");
  const Variable xdg(machine, layout.xdg);
  const Variable home(machine, "/home");

  const DataFolder folder = PrepareDataFolder(machine.Program(), {xdg.get(), home.get()});

  ASSERT_EQ(folder.error, std::nullopt);
  EXPECT_EQ(folder.data, machine.At(layout.data));
  EXPECT_EQ(folder.sounds, machine.At(layout.sounds));
  // A relative value must be ignored, not resolved against the working directory.
  EXPECT_FALSE(fs::exists(kRelative));
  if (layout.kidouBesideExecutable) {
    EXPECT_EQ(machine.Read("/prefix/bin/Kidou.dat"), "portable");
    // is_empty throws on a missing path, so this needs the Machine to have made /home. /xdg must
    // stay absent even in the row that names it.
    EXPECT_TRUE(fs::is_empty(machine.At("/home")));
    EXPECT_FALSE(fs::exists(machine.At("/xdg")));
    return;
  }
  for (const auto& [name, bytes] : kDelivered) {
    EXPECT_EQ(machine.Read(layout.data + name), bytes) << name;
  }
  // Preparing the folder must not start a Kiroku.dat; only the delivered files belong in a new
  // one.
  EXPECT_FALSE(fs::exists(machine.At(layout.data) + "Kiroku.dat"));
  // owner_all is 0700 and the comparison is exact, so a single group or other bit fails it.
  EXPECT_EQ(fs::status(folder.data).permissions(), fs::perms::owner_all);
}

// With no Kidou.dat beside the executable, only an absolute XDG value is used: "/xdg" gives
// /xdg/ProVokaro2/, while null, "" and the relative name all give /home/.local/share/ProVokaro2/.
// The sounds stay under the prefix in those rows.
INSTANTIATE_TEST_SUITE_P(
    DataFolder, Layout,
    testing::Values(
        LayoutCase{"PortableIgnoresXdg", true, "/xdg", "/prefix/bin/", "/prefix/bin/wav/"},
        LayoutCase{"PortableWithoutXdg", true, nullptr, "/prefix/bin/", "/prefix/bin/wav/"},
        LayoutCase{"InstalledXdgUnset", false, nullptr, "/home/.local/share/ProVokaro2/",
                   "/prefix/share/provokaro2/wav/"},
        LayoutCase{"InstalledXdgEmpty", false, "", "/home/.local/share/ProVokaro2/",
                   "/prefix/share/provokaro2/wav/"},
        LayoutCase{"InstalledXdgRelative", false, kRelative, "/home/.local/share/ProVokaro2/",
                   "/prefix/share/provokaro2/wav/"},
        LayoutCase{"InstalledXdgAbsolute", false, "/xdg", "/xdg/ProVokaro2/",
                   "/prefix/share/provokaro2/wav/"}),
    [](const auto& info) { return std::string(info.param.name); });

// English.dat is left out of the learner's set on purpose: it is the gap to be filled, while the
// three files present must keep their bytes.
TEST(DataFolder, KeepsTheLearnersFilesAndAddsOnlyTheMissingOnes) {
  Machine machine;
  const std::string data = "/home/.local/share/ProVokaro2/";
  fs::create_directories(machine.At(data));
  const std::map<std::string, std::string> learners = {
      {"Kidou.dat", "1,10000,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"abc\"\r\n"},
      {"English.bac", "\"English\",\"edited factory copy\"\r\n"},
      {"Kiroku.dat", "0,12,0,0,0\r\n"},
  };
  for (const auto& [name, bytes] : learners) machine.Write(data + name, bytes);
  const Variable home(machine, "/home");

  const DataFolder folder = PrepareDataFolder(machine.Program(), {nullptr, home.get()});

  ASSERT_EQ(folder.error, std::nullopt);
  for (const auto& [name, bytes] : learners) EXPECT_EQ(machine.Read(data + name), bytes) << name;
  EXPECT_EQ(machine.Read(data + "English.dat"), kDelivered.at("English.dat"));
}

// Each delivered source is removed once its counterpart is in the data folder, so an attempt to
// open one would fail. Putting the name in the text also shows up files swapped with each other.
TEST(DataFolder, NeedsNothingDeliveredOnceTheDataFolderIsComplete) {
  Machine machine;
  const std::string data = "/home/.local/share/ProVokaro2/";
  fs::create_directories(machine.At(data));
  for (const auto& [name, bytes] : kDelivered) {
    machine.Write(data + name, "learner's " + name);
    fs::remove(machine.At("/prefix/share/provokaro2/" + name));
  }
  const Variable home(machine, "/home");

  const DataFolder folder = PrepareDataFolder(machine.Program(), {nullptr, home.get()});

  ASSERT_EQ(folder.error, std::nullopt);
  for (const auto& [name, bytes] : kDelivered) {
    EXPECT_EQ(machine.Read(data + name), "learner's " + name);
  }
}

// Only the installed layout makes an installed program: an executable with no share/provokaro2
// beside its folder is a portable copy, one without its Kidou.dat too, whatever the learner's home
// holds. Its start then fails on that Kidou.dat, as it always has.
TEST(DataFolder, AProgramThatIsNotInstalledKeepsItsDataBesideIt) {
  // The second round fills the learner's folder completely, to show that even this does not draw
  // the program away from /prefix/bin/.
  for (const bool learnersFolder : {false, true}) {
    Machine machine;
    fs::remove_all(machine.At("/prefix/share"));
    if (learnersFolder) {
      fs::create_directories(machine.At("/home/.local/share/ProVokaro2"));
      for (const auto& [name, bytes] : kDelivered) {
        machine.Write("/home/.local/share/ProVokaro2/" + name, bytes);
      }
    }
    const Variable home(machine, "/home");
    const auto before = Tree(machine.Root());

    const DataFolder folder = PrepareDataFolder(machine.Program(), {nullptr, home.get()});

    ASSERT_EQ(folder.error, std::nullopt);
    EXPECT_EQ(folder.data, machine.At("/prefix/bin/"));
    EXPECT_EQ(folder.sounds, machine.At("/prefix/bin/wav/"));
    // Equal trees mean that nothing was created, neither beside the executable nor in the home.
    EXPECT_EQ(Tree(machine.Root()), before);
    ModVokaro2 m;
    const Start start = StartUp(m, folder.data);
    EXPECT_EQ(start.outcome, StartOutcome::Fail);
    // StartUp names the bare file, unlike the full path that PrepareDataFolder gives for a file it
    // cannot open.
    EXPECT_EQ(start.error, (DataError{"Kidou.dat", 0, DataProblem::CannotOpen, ENOENT}));
  }
}

// HOME is set here but relative, and is reported with the same text as one that is unset.
TEST(DataFolder, SaysWhenHomeDoesNotTellWhereTheDataGo) {
  Machine machine;
  const DataFolder folder = PrepareDataFolder(machine.Program(), {nullptr, "home"});
  ASSERT_NE(folder.error, std::nullopt);
  EXPECT_EQ(Describe(*folder.error),
            "データフォルダーの場所がわかりません。\r"
            "環境変数 HOME が設定されていないか、絶対パスではありません。");
}

struct FailureCase {
  const char* name;
  // Runs on the fresh Machine before the snapshot, so its own changes do not count as writes of
  // the call.
  void (*arrange)(const Machine&);
  const char* xdg;
  const char* home;
  // What the error names.
  const char* path;
  DataProblem problem;
  // 0 in the NoDataHome rows, where no errno value is reported.
  int errorNumber;
};

class FailedDataFolder : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedDataFolder, NamesWhatFailedAndWritesNothing) {
  const FailureCase& failure = GetParam();
  Machine machine;
  failure.arrange(machine);
  const Variable xdg(machine, failure.xdg);
  const Variable home(machine, failure.home);
  const auto before = Tree(machine.Root());

  const DataFolder folder = PrepareDataFolder(machine.Program(), {xdg.get(), home.get()});

  // For "HOME" this relies on At returning a name without a leading slash unchanged, as the
  // message holds only the variable's name.
  const std::string path = machine.At(failure.path);
  ASSERT_NE(folder.error, std::nullopt);
  EXPECT_EQ(*folder.error, (DataError{path, 0, failure.problem, failure.errorNumber}));
  EXPECT_NE(Describe(*folder.error).find(path), std::string::npos) << Describe(*folder.error);
  // This holds for a failure part way too: with English.bac missing from the delivered files, no
  // new data folder and no files already copied may remain.
  EXPECT_EQ(Tree(machine.Root()), before);
  EXPECT_FALSE(fs::exists(kRelative));
}

void Nothing(const Machine&) {}
// A regular file at /xdg makes /xdg/ProVokaro2 impossible to create, hence ENOTDIR.
void FileAsXdgDataHome(const Machine& machine) { machine.Write("/xdg", "a file"); }
// The parents are real folders, so the obstacle is the last part of the path alone.
void FileAsDataFolder(const Machine& machine) {
  fs::create_directories(machine.At("/home/.local/share"));
  machine.Write("/home/.local/share/ProVokaro2", "a file");
}
void NoDeliveredFactoryCopy(const Machine& machine) {
  fs::remove(machine.At("/prefix/share/provokaro2/English.bac"));
}

// The error names the path that failed: the destination when it cannot be written, but the source
// under /prefix/share when a delivered file cannot be opened.
INSTANTIATE_TEST_SUITE_P(
    DataFolder, FailedDataFolder,
    testing::Values(
        FailureCase{"NoHome", Nothing, nullptr, nullptr, "HOME", DataProblem::NoDataHome, 0},
        FailureCase{"EmptyHome", Nothing, "", "", "HOME", DataProblem::NoDataHome, 0},
        FailureCase{"RelativeHomeAndXdg", Nothing, kRelative, "home", "HOME",
                    DataProblem::NoDataHome, 0},
        FailureCase{"XdgDataHomeIsAFile", FileAsXdgDataHome, "/xdg", "/home", "/xdg/ProVokaro2",
                    DataProblem::CannotWrite, ENOTDIR},
        FailureCase{"DataFolderIsAFile", FileAsDataFolder, nullptr, "/home",
                    "/home/.local/share/ProVokaro2", DataProblem::CannotWrite, ENOTDIR},
        FailureCase{"DeliveredFileMissing", NoDeliveredFactoryCopy, nullptr, "/home",
                    "/prefix/share/provokaro2/English.bac", DataProblem::CannotOpen, ENOENT}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
