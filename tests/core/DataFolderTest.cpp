/*
 * Checks which folders PrepareDataFolder chooses and what it does on disk, given the program's
 * path and an environment. A test arranges files on a Machine, makes the call, then compares the
 * returned folders or error, and often the files themselves, with what it expects. Layouts and
 * failures arrive as tables of cases whose paths are machine paths, so they pass through
 * machine.At before being compared with real ones. Where a Tree snapshot is used, it has to follow
 * all the arranging, so that a difference can only come from the call.
 */
#include "core/folder/DataFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/folder/Startup.h"
#include "core/text/Utf8Path.h"
#include "tests/core/DataHomeCases.h"
#include "tests/core/Machine.h"
#include "tests/core/Printers.h"

using namespace core;

namespace fs = std::filesystem;

namespace {

// A case's variables on the machine, for as long as the environment made of them is used.
class Variables {
 public:
  Variables(const Machine& machine, const Environment& given)
      : xdg_(machine, given.xdgDataHome),
        home_(machine, given.home),
        appData_(machine, given.appData) {}
  Environment Get() const { return {xdg_.get(), home_.get(), appData_.get()}; }

 private:
  Variable xdg_;
  Variable home_;
  Variable appData_;
};

// An entry may be null, so callers test the pointer before they read its first character.
std::vector<const char*> Values(const Environment& given) {
  return {given.xdgDataHome, given.home, given.appData};
}

// A relative variable would lead into the test's own folder: nothing is made there.
void ExpectNothingWhereRelativeVariablesLead(const Environment& given) {
  for (const char* value : Values(given)) {
    // Null, empty and absolute values are passed over. A relative one is looked up from the
    // current folder, which is where it would have led had the call used it as it stands.
    if (value && *value && *value != '/') {
      EXPECT_FALSE(fs::exists(Utf8Path(value))) << value;
    }
  }
}

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, ChoosesTheFoldersAndFillsAnInstalledOneWithTheDeliveredFiles) {
  const LayoutCase& layout = GetParam();
  Machine machine;
  if (layout.kidouBesideExecutable) machine.Write("/prefix/bin/Kidou.dat", "portable");
  const Variables variables(machine, layout.variables);

  const DataFolder folder = PrepareDataFolder(machine.Program(), variables.Get());

  ASSERT_EQ(folder.error, std::nullopt);
  EXPECT_EQ(folder.data, machine.At(layout.data));
  EXPECT_EQ(folder.sounds, machine.At(layout.sounds));
  // Folder strings end in a slash, so names are appended without a separator. The sounds are used
  // where they were delivered.
  EXPECT_EQ(folder.delivered + "wav/", folder.sounds);
  // Where a variable leads elsewhere than to the data folder, nothing is written.
  for (const char* value : Values(layout.variables)) {
    // The test of the first character drops an empty value too. With the data in /a/b/, a variable
    // of /a is skipped because it leads there, while /c goes on to be checked.
    if (!value || *value != '/' || folder.data.starts_with(machine.At(value))) continue;
    const fs::path path = Utf8Path(machine.At(value));
    // The folder itself may exist; only content inside it counts as something written.
    EXPECT_TRUE(!fs::exists(path) || fs::is_empty(path)) << value;
  }
  ExpectNothingWhereRelativeVariablesLead(layout.variables);
  // A portable copy is done here: the delivered files, the absence of Kiroku.dat and the
  // permissions are checked for an installed program only.
  if (layout.kidouBesideExecutable) {
    EXPECT_EQ(machine.Read("/prefix/bin/Kidou.dat"), "portable");
    return;
  }
  for (const auto& [name, bytes] : kDelivered) {
    EXPECT_EQ(machine.Read(layout.data + name), bytes) << name;
  }
  EXPECT_FALSE(fs::exists(Utf8Path(machine.At(layout.data) + "Kiroku.dat")));
  ExpectOnlyTheLearnerEnters(folder.data);
}

// GoogleTest builds each test's name from this text, so a case name must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DataFolder, Layout, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolder, KeepsTheLearnersFilesAndAddsOnlyTheMissingOnes) {
  Machine machine;
  const std::string data = kLearnersDataFolder;
  fs::create_directories(Utf8Path(machine.At(data)));
  // English.dat is left out of this map, so it is a file the call has to add, while the three
  // listed here must come back byte for byte.
  const std::map<std::string, std::string> learners = {
      {"Kidou.dat", "1,10000,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"abc\"\r\n"},
      {"English.bac", "\"English\",\"edited factory copy\"\r\n"},
      {"Kiroku.dat", "0,12,0,0,0\r\n"},
  };
  for (const auto& [name, bytes] : learners) machine.Write(data + name, bytes);
  const Variables variables(machine, kLearnersHome);

  const DataFolder folder = PrepareDataFolder(machine.Program(), variables.Get());

  ASSERT_EQ(folder.error, std::nullopt);
  for (const auto& [name, bytes] : learners) EXPECT_EQ(machine.Read(data + name), bytes) << name;
  EXPECT_EQ(machine.Read(data + "English.dat"), kDelivered.at("English.dat"));
}

TEST(DataFolder, NeedsNothingDeliveredOnceTheDataFolderIsComplete) {
  Machine machine;
  const std::string data = kLearnersDataFolder;
  fs::create_directories(Utf8Path(machine.At(data)));
  for (const auto& [name, bytes] : kDelivered) {
    // The prefix makes these bytes differ from the delivered ones, so a file copied over them
    // would show.
    machine.Write(data + name, "learner's " + name);
    // Only the files go; the folder share/provokaro2 stays, so the program still counts as
    // installed.
    fs::remove(Utf8Path(machine.At("/prefix/share/provokaro2/" + name)));
  }
  const Variables variables(machine, kLearnersHome);

  const DataFolder folder = PrepareDataFolder(machine.Program(), variables.Get());

  ASSERT_EQ(folder.error, std::nullopt);
  for (const auto& [name, bytes] : kDelivered) {
    EXPECT_EQ(machine.Read(data + name), "learner's " + name);
  }
}

// Only the installed layout makes an installed program: an executable with no share/provokaro2
// beside its folder is a portable copy, one without its Kidou.dat too, whatever the learner's home
// holds. Its start then fails on that Kidou.dat, as it always has.
TEST(DataFolder, AProgramThatIsNotInstalledKeepsItsDataBesideIt) {
  for (const bool learnersFolder : {false, true}) {
    Machine machine;
    fs::remove_all(Utf8Path(machine.At("/prefix/share")));
    if (learnersFolder) {
      fs::create_directories(Utf8Path(machine.At(kLearnersDataFolder)));
      for (const auto& [name, bytes] : kDelivered) {
        machine.Write(kLearnersDataFolder + name, bytes);
      }
    }
    const Variables variables(machine, kLearnersHome);
    // Taken once the folders and variables are in place, so the comparison below shows only what
    // the call changed.
    const auto before = Tree(machine.Root());

    const DataFolder folder = PrepareDataFolder(machine.Program(), variables.Get());

    ASSERT_EQ(folder.error, std::nullopt);
    EXPECT_EQ(folder.data, machine.At("/prefix/bin/"));
    EXPECT_EQ(folder.delivered, machine.At("/prefix/bin/"));
    EXPECT_EQ(folder.sounds, machine.At("/prefix/bin/wav/"));
    EXPECT_EQ(Tree(machine.Root()), before);
    ModVokaro2 m;
    const Start start = StartUp(m, folder.data);
    EXPECT_EQ(start.outcome, StartOutcome::Fail);
    // The line is 0 because the file could not be opened at all, so there is no line to name.
    EXPECT_EQ(start.error, (DataError{"Kidou.dat", 0, DataProblem::CannotOpen, ENOENT}));
  }
}

TEST(DataFolder, SaysWhenTheEnvironmentDoesNotTellWhereTheDataGo) {
  Machine machine;
  const DataFolder folder = PrepareDataFolder(machine.Program(), kNoHome);
  // An ASSERT, since the next line reads the optional and must not run when it is empty.
  ASSERT_NE(folder.error, std::nullopt);
  EXPECT_EQ(Describe(*folder.error), kNoHomeMessage);
}

class FailedDataFolder : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedDataFolder, NamesWhatFailedAndWritesNothing) {
  const FailureCase& failure = GetParam();
  Machine machine;
  failure.arrange(machine);
  const Variables variables(machine, failure.variables);
  const auto before = Tree(machine.Root());

  const DataFolder folder = PrepareDataFolder(machine.Program(), variables.Get());

  const std::string path = machine.At(failure.path);
  ASSERT_NE(folder.error, std::nullopt);
  EXPECT_EQ(*folder.error, (DataError{path, 0, failure.problem, failure.errorNumber}));
  EXPECT_NE(Describe(*folder.error).find(path), std::string::npos) << Describe(*folder.error);
  // This also rules out a half-made data folder left behind by a call that failed midway.
  EXPECT_EQ(Tree(machine.Root()), before);
  ExpectNothingWhereRelativeVariablesLead(failure.variables);
}

INSTANTIATE_TEST_SUITE_P(DataFolder, FailedDataFolder, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
