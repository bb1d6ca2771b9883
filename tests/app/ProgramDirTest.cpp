// A program directory as the build stages it, put elsewhere and started from another folder, runs
// on the files beside the executable.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Files.h"
#include "tests/support/Process.h"

#include "core/books/Books.h"
#include "core/text/Utf8Path.h"

using namespace core;

namespace fs = std::filesystem;

namespace {

// ProVokaro2, or ProVokaro2.exe on Windows.
const fs::path kExecutable = fs::path(PROGRAM).filename();

class CopiedProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTemporaryFolder("provokaro-copy-") / Utf8Path("プログラム");
    fs::copy(DELIVERED_BUILD_DIR, dir_, fs::copy_options::recursive);
    fs::copy_file(PROGRAM, dir_ / kExecutable);
  }
  void TearDown() override { RemoveTemporaryFolder(dir_.parent_path()); }

  // Starts the copied executable with the root folder as its current directory.
  Process Launch() const { return Process({.program = dir_ / kExecutable, .folder = "/"}); }

  fs::path dir_;
};

const char kSettings[] = "0,10000,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n";

}  // namespace

TEST_F(CopiedProgram, FlagOtherThanZeroOrOneEndsAtOnceWritingNothing) {
  const std::string settings = "2,10000,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n";
  WriteBytes(dir_ / "Kidou.dat", settings);
  Process program = Launch();
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_EQ(ReadBytes(dir_ / "Kidou.dat"), settings);
  EXPECT_FALSE(fs::exists(dir_ / "Kiroku.dat"));
}

TEST_F(CopiedProgram, FirstRunMarksTheSettingsBesideTheExecutable) {
  ASSERT_EQ(ReadBytes(dir_ / "Kidou.dat"), kSettings);
  Process program = Launch();
  const std::string marked = "1,10000,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n";
  // The settings are rewritten before the window opens; the window then waits for the learner.
  const auto deadline = std::chrono::steady_clock::now() + kProgramStartLimit;
  while (ReadBytes(dir_ / "Kidou.dat") != marked && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(program.Running()) << "the program ended on its own";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  program.Kill();
  EXPECT_EQ(ReadBytes(dir_ / "Kidou.dat"), marked);
  EXPECT_FALSE(fs::exists(dir_ / "Kiroku.dat"));
  EXPECT_FALSE(fs::exists("/Kidou.dat"));
}

// What ファイル → 単語帳 lists beside the main book: the level books, which a data folder gains at
// its first start.
TEST_F(CopiedProgram, FirstStartGivesTheDataFolderTheLevelBooks) {
  Process program = Launch();
  const auto deadline = std::chrono::steady_clock::now() + kProgramStartLimit;
  while (ListBooks(Utf8Text(dir_) + "/").size() < 2 &&
         std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(program.Running()) << "the program ended on its own";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  program.Kill();
  std::vector<std::string> names;
  for (const BookListing& book : ListBooks(Utf8Text(dir_) + "/")) {
    const std::variant<int, DataError> words =
        CountWords(BookFolder(Utf8Text(dir_) + "/", book.name));
    EXPECT_GT(std::get<int>(words), 1000) << book.name;
    names.push_back(book.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"中学英語", "高校英語"}));
}

// What a crash while a book was being made left goes at the next start, as what a crash left of
// a save does; the books stay.
TEST_F(CopiedProgram, AStartRemovesWhatACrashLeftOfABookBeingMade) {
  const fs::path books = dir_ / "books";
  fs::create_directories(books / Utf8Path("単語帳"));
  WriteBytes(books / Utf8Path("単語帳/Kidou.dat"), kSettings);
  const fs::path leftover = books / Utf8Path("新しい単語帳.saving-Ab12Cd");
  fs::create_directory(leftover);
  WriteBytes(leftover / "Kidou.dat", kSettings);
  WriteBytes(leftover / "English.dat", ReadBytes(dir_ / "English.dat"));
  Process program = Launch();
  const auto deadline = std::chrono::steady_clock::now() + kProgramStartLimit;
  while (fs::exists(leftover) && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(program.Running()) << "the program ended on its own";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  program.Kill();
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_EQ(ReadBytes(books / Utf8Path("単語帳/Kidou.dat")), kSettings);
}
