// The program as `cmake --install` lays it out on Windows, under the prefix the test before this
// one installed it in, started with an %APPDATA% of the test's own: it keeps the learner's data
// there and writes nothing under the prefix.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/Files.h"
#include "tests/support/Process.h"

#include "core/text/Utf8Path.h"

using namespace core;

namespace fs = std::filesystem;

namespace {

const fs::path kPrefix = PREFIX;
const fs::path kDelivered = kPrefix / "share/provokaro2";

// Every folder and file under the prefix with the size and time of its last change: a write
// there would change one or the other. The bytes of tens of megabytes of DLLs are left unread.
std::map<std::string, std::string> Listing() {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(kPrefix)) {
    std::string& seen = entries[Utf8Text(fs::relative(entry.path(), kPrefix))];
    if (entry.is_regular_file()) {
      seen = std::to_string(entry.file_size()) + " bytes, changed at " +
             std::to_string(entry.last_write_time().time_since_epoch().count());
    }
  }
  return entries;
}

class InstalledProgram : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kPrefix / "bin/ProVokaro2.exe"));
    before_ = Listing();
    // Windows names the profile folder after the user, in any language.
    appData_ = MakeTemporaryFolder("provokaro-appdata-") / Utf8Path("学習者/AppData/Roaming");
    fs::create_directories(appData_);
  }
  // Whatever the program did, it wrote nothing where it was installed.
  void TearDown() override {
    EXPECT_EQ(Listing(), before_);
    RemoveTemporaryFolder(appData_.parent_path().parent_path().parent_path());
  }

  // Starts the installed executable from the root folder, as the Start menu would, with the
  // test's %APPDATA%. Its windows are drawn by the platform it was installed with, Windows' own,
  // which Wine's null driver keeps off any display.
  Process Launch() const {
    return Process(
        {.program = kPrefix / "bin/ProVokaro2.exe",
         .folder = "/",
         .environment = {{"APPDATA", Utf8Text(appData_)}, {"QT_QPA_PLATFORM", std::nullopt}}});
  }

  fs::path Data() const { return appData_ / "ProVokaro2"; }

 private:
  std::map<std::string, std::string> before_;
  fs::path appData_;
};

TEST_F(InstalledProgram, FirstRunFillsTheLearnersDataFolderAndMarksItsSettings) {
  std::string marked = ReadBytes(kDelivered / "Kidou.dat");
  ASSERT_EQ(marked.substr(0, 2), "0,");
  marked[0] = '1';

  Process program = Launch();
  // The settings are marked before the window opens; the window then waits for the learner.
  const auto deadline = std::chrono::steady_clock::now() + kProgramStartLimit;
  while (ReadBytes(Data() / "Kidou.dat") != marked && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(program.Running()) << "the program ended on its own";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  program.Kill();

  EXPECT_EQ(ReadBytes(Data() / "Kidou.dat"), marked);
  for (const char* name : {"English.dat", "English.bac"}) {
    EXPECT_EQ(ReadBytes(Data() / name), ReadBytes(kDelivered / name)) << name;
  }
  EXPECT_FALSE(fs::exists(Data() / "Kiroku.dat"));
}

TEST_F(InstalledProgram, KeepsTheLearnersOwnSettings) {
  // Slot 0 = 2 makes the program end at once without a window, once its data folder is ready.
  const std::string settings = "2,10000,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n";
  fs::create_directories(Data());
  WriteBytes(Data() / "Kidou.dat", settings);

  Process program = Launch();
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_EQ(ReadBytes(Data() / "Kidou.dat"), settings);
  EXPECT_EQ(ReadBytes(Data() / "English.dat"), ReadBytes(kDelivered / "English.dat"));
  EXPECT_FALSE(fs::exists(Data() / "Kiroku.dat"));
}

}  // namespace
