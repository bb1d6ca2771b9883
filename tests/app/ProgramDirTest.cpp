// A program directory as the build stages it, put elsewhere and started from another folder, runs
// on the files beside the executable.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/Files.h"

namespace fs = std::filesystem;

namespace {

class CopiedProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "provokaro-copy-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = fs::path(pattern) / "プログラム";
    fs::copy(DELIVERED_BUILD_DIR, dir_, fs::copy_options::recursive);
    fs::copy_file(PROGRAM, dir_ / "ProVokaro2");
  }
  void TearDown() override { fs::remove_all(dir_.parent_path()); }

  // Starts the copied executable with the root folder as its current directory.
  pid_t Launch() {
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir("/") != 0) _exit(126);
      const std::string exe = (dir_ / "ProVokaro2").string();
      execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }

  fs::path dir_;
};

const char kSettings[] = "0,10000,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n";

}  // namespace

TEST_F(CopiedProgram, FlagOtherThanZeroOrOneEndsAtOnceWritingNothing) {
  const std::string settings = "2,10000,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n";
  WriteBytes(dir_ / "Kidou.dat", settings);
  const pid_t pid = Launch();
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(dir_ / "Kidou.dat"), settings);
  EXPECT_FALSE(fs::exists(dir_ / "Kiroku.dat"));
}

TEST_F(CopiedProgram, FirstRunMarksTheSettingsBesideTheExecutable) {
  ASSERT_EQ(ReadBytes(dir_ / "Kidou.dat"), kSettings);
  const pid_t pid = Launch();
  const std::string marked = "1,10000,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n";
  // The settings are rewritten before the window opens; the window then waits for the learner.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ReadBytes(dir_ / "Kidou.dat") != marked && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program ended on its own";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(ReadBytes(dir_ / "Kidou.dat"), marked);
  EXPECT_FALSE(fs::exists(dir_ / "Kiroku.dat"));
  EXPECT_FALSE(fs::exists("/Kidou.dat"));
}
