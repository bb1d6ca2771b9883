// The program as `cmake --install` lays it out under a prefix, started with a home of the test's
// own: it keeps the learner's data in that home and writes nothing under the prefix.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Files.h"
#include "tests/support/Process.h"

namespace fs = std::filesystem;

namespace {

// One installation under a temporary prefix for the whole run.
class Installation : public testing::Environment {
 public:
  void SetUp() override {
    root = MakeTemporaryFolder("provokaro-install-");
    Process install({.program = CMAKE_COMMAND,
                     .arguments = {"--install", BUILD_DIR, "--prefix", (root / "prefix").string()},
                     .out = "/dev/null"});
    ASSERT_EQ(install.Wait(), 0) << "cmake --install failed";
  }
  void TearDown() override { RemoveTemporaryFolder(root); }

  static inline fs::path root;
};

const testing::Environment* const kInstallation =
    testing::AddGlobalTestEnvironment(new Installation);

fs::path Root() { return Installation::root; }
fs::path Prefix() { return Root() / "prefix"; }
fs::path Delivered() { return Prefix() / "share/provokaro2"; }

class InstalledProgram : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(Prefix() / "bin/provokaro2"));
    before_ = Installed();
    fs::remove_all(Root() / "home");
    fs::remove_all(Root() / "xdg");
    fs::create_directory(Root() / "home");
  }
  // Whatever the program did, it wrote nothing where it was installed.
  void TearDown() override { EXPECT_EQ(Installed(), before_); }

  static std::map<std::string, std::string> Installed() { return Tree(Prefix(), "bin/provokaro2"); }

  // Starts the installed executable, or the one given, from the root folder, as a desktop would,
  // with the test's home, XDG_DATA_HOME as given and no display. Arguments make it a command,
  // whose error stream goes to the file stderr in the root folder.
  static Process Launch(const char* xdgDataHome, const fs::path& exe = Prefix() / "bin/provokaro2",
                        const std::vector<std::string>& arguments = {}) {
    const std::optional<std::string> xdg =
        xdgDataHome ? std::optional((Root() / xdgDataHome).string()) : std::nullopt;
    return Process({.program = exe,
                    .arguments = arguments,
                    .folder = "/",
                    .environment = {{"HOME", (Root() / "home").string()},
                                    {"XDG_DATA_HOME", xdg},
                                    {"QT_QPA_PLATFORM", "offscreen"}},
                    .err = arguments.empty() ? fs::path() : Root() / "stderr"});
  }

 private:
  std::map<std::string, std::string> before_;
};

struct FirstRunCase {
  const char* name;
  const char* xdgDataHome;  // under the test's root folder; unset where nullptr
  const char* data;         // where the data folder is expected, under the root folder
};

class FirstRun : public InstalledProgram, public testing::WithParamInterface<FirstRunCase> {};

TEST_P(FirstRun, FillsTheLearnersDataFolderAndMarksItsSettings) {
  const fs::path data = Root() / GetParam().data;
  std::string marked = ReadBytes(Delivered() / "Kidou.dat");
  ASSERT_EQ(marked.substr(0, 2), "0,");
  marked[0] = '1';

  Process program = Launch(GetParam().xdgDataHome);
  // The settings are marked before the window opens; the window then waits for the learner.
  const auto deadline = std::chrono::steady_clock::now() + kProgramStartLimit;
  while (ReadBytes(data / "Kidou.dat") != marked && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(program.Running()) << "the program ended on its own";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  program.Kill();

  EXPECT_EQ(ReadBytes(data / "Kidou.dat"), marked);
  for (const char* name : {"English.dat", "English.bac"}) {
    EXPECT_EQ(ReadBytes(data / name), ReadBytes(Delivered() / name)) << name;
  }
  EXPECT_FALSE(fs::exists(data / "Kiroku.dat"));
  if (GetParam().xdgDataHome) {
    EXPECT_TRUE(fs::is_empty(Root() / "home"));
  }
}

INSTANTIATE_TEST_SUITE_P(InstalledProgram, FirstRun,
                         testing::Values(FirstRunCase{"InHome", nullptr,
                                                      "home/.local/share/ProVokaro2"},
                                         FirstRunCase{"InXdgDataHome", "xdg", "xdg/ProVokaro2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstalledProgram, KeepsTheLearnersOwnSettings) {
  // Slot 0 = 2 makes the program end at once without a window, once its data folder is ready.
  const std::string settings = "2,10000,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n";
  const fs::path data = Root() / "home/.local/share/ProVokaro2";
  fs::create_directories(data);
  WriteBytes(data / "Kidou.dat", settings);

  Process program = Launch(nullptr);
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_EQ(ReadBytes(data / "Kidou.dat"), settings);
  EXPECT_EQ(ReadBytes(data / "English.dat"), ReadBytes(Delivered() / "English.dat"));
  EXPECT_FALSE(fs::exists(data / "Kiroku.dat"));
}

// What was installed with the program is the program's own, its sounds and its delivered files as
// much as the executable: no export replaces any of it, nor puts a file among it.
TEST_F(InstalledProgram, AnExportReplacesNothingThatWasInstalled) {
  const std::pair<fs::path, std::string> targets[] = {
      {Delivered() / "wav/a", "ProVokaro2 が効果音に使うフォルダー「wav」の中です。"},
      {Delivered() / "English.bac",
       "ProVokaro2 と一緒にインストールされたフォルダー「" + Delivered().string() + "」の中です。"},
      {Delivered() / "words.tsv",
       "ProVokaro2 と一緒にインストールされたフォルダー「" + Delivered().string() + "」の中です。"},
  };
  for (const auto& [target, why] : targets) {
    SCOPED_TRACE(target);
    Process program = Launch(nullptr, Prefix() / "bin/provokaro2", {"--export", target.string()});
    EXPECT_EQ(program.Wait(), 1);
    EXPECT_EQ(ReadBytes(Root() / "stderr"),
              "「" + target.string() + "」には書き出せません。\n" + why + "\n");
  }
}

// A copy of the installed executable elsewhere, with no share/provokaro2 beside its folder, is a
// portable one that lacks its Kidou.dat: it says so, and never takes to the learner's data folder.
TEST_F(InstalledProgram, ACopyOfTheExecutableIsNoInstalledProgram) {
  const fs::path data = Root() / "home/.local/share/ProVokaro2";
  fs::create_directories(data);
  for (const char* name : {"Kidou.dat", "English.dat", "English.bac"}) {
    fs::copy_file(Delivered() / name, data / name);
  }
  const fs::path copy = Root() / "portable";
  fs::create_directory(copy);
  fs::create_hard_link(Prefix() / "bin/provokaro2", copy / "provokaro2");
  const auto home = Tree(Root() / "home");

  Process program = Launch(nullptr, copy / "provokaro2", {"--export", (Root() / "words.tsv")});
  EXPECT_EQ(program.Wait(), 1);
  EXPECT_EQ(ReadBytes(Root() / "stderr"),
            "「Kidou.dat」を読み込めません。\nファイルまたはフォルダーがありません。\n");
  EXPECT_EQ(Tree(Root() / "home"), home);
  EXPECT_FALSE(fs::exists(Root() / "words.tsv"));
  EXPECT_EQ(std::distance(fs::directory_iterator(copy), fs::directory_iterator()), 1);
  fs::remove_all(copy);
}

}  // namespace
