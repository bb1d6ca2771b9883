// The staged executable's command line, run as a learner runs it: on a copy of the program
// directory, from another folder, with no display at all.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/Process.h"
#include "tests/support/Files.h"

#include "core/Cp932.h"
#include "core/FolderLock.h"
#include "core/Utf8Path.h"

namespace fs = std::filesystem;

namespace {

std::string Sjis(std::string_view utf8) { return *EncodeCp932(utf8).text; }

struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

const std::string kUsageHint = "使い方は「ProVokaro2 --help」で表示できます。\n";

class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    work_ = MakeTemporaryFolder("provokaro-cli-");
    dir_ = work_ / Utf8Path("プログラム");
    fs::copy(PROGRAM_DIR, dir_, fs::copy_options::recursive);
    fs::remove(dir_ / "Kiroku.dat");
  }
  void TearDown() override { RemoveTemporaryFolder(work_); }

  // A dictionary of our own, run once before, with room for `maxWords`.
  void UseDictionary(const std::string& utf8Records, const std::string& records, int maxWords) {
    WriteBytes(dir_ / "Kidou.dat",
               "1," + std::to_string(maxWords) + ",2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n");
    WriteBytes(dir_ / "English.dat", Sjis("\"英単語\",\"意味\"\r\n" + utf8Records));
    WriteBytes(dir_ / "Kiroku.dat", records);
  }

  // Runs the copied executable in the work folder, where relative file names lead.
  Finished Run(const std::vector<std::string>& arguments) {
    const fs::path out = work_ / "stdout", err = work_ / "stderr";
    Process program({.program = dir_ / PROGRAM_EXECUTABLE,
                     .arguments = arguments,
                     .folder = work_,
                     .environment = {{"DISPLAY", std::nullopt},
                                     {"WAYLAND_DISPLAY", std::nullopt},
                                     {"QT_QPA_PLATFORM", std::nullopt}},
                     .out = out,
                     .err = err});
    const std::optional<int> status = program.Wait();
    EXPECT_TRUE(status) << "ended by a signal";
    return {status.value_or(-1), ReadBytes(out), ReadBytes(err)};
  }

  // Every file of the program directory with its bytes, but for the lock file of a run on
  // Windows, which holds nothing and stays from the first run on.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = Utf8Name(entry.path());
      if (entry.is_regular_file() && name != kLockFile) files[name] = ReadBytes(entry.path());
    }
    return files;
  }

  fs::path work_;
  fs::path dir_;
};

struct Misuse {
  const char* name;
  std::vector<std::string> arguments;
  std::string message;
};

void PrintTo(const Misuse& c, std::ostream* out) { *out << c.name; }

class CommandLineMisuse : public CommandLine, public testing::WithParamInterface<Misuse> {};

TEST_P(CommandLineMisuse, SaysWhyAndTouchesNoData) {
  const auto before = Snapshot();
  const Finished run = Run(GetParam().arguments);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, GetParam().message + kUsageHint);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, CommandLineMisuse,
    testing::Values(Misuse{"UnknownOption",
                           {"--imprt", "a.csv"},
                           "「--imprt」というオプションはありません。\n"},
                    Misuse{"QtOption",
                           {"-platform", "offscreen"},
                           "「-platform」というオプションはありません。\n"},
                    Misuse{"ImportWithoutFile",
                           {"--import"},
                           "「--import」の後にファイルを指定してください。\n"},
                    Misuse{"ImportAndExport",
                           {"--import", "a.csv", "--export", "b.tsv"},
                           "--import と --export は、一度にどちらか一つだけ指定してください。\n"},
                    Misuse{"ReplacingWithExport",
                           {"--export", "b.tsv", "--replace-meanings"},
                           "--replace-meanings は --import と一緒に指定してください。\n"},
                    Misuse{"ReplacingAlone",
                           {"--replace-meanings"},
                           "--replace-meanings は --import と一緒に指定してください。\n"}),
    [](const testing::TestParamInfo<Misuse>& info) { return info.param.name; });

TEST_F(CommandLine, HelpListsTheOptionsInJapanese) {
  const auto before = Snapshot();
  const Finished run = Run({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(
      run.out.starts_with("使い方：\n  ProVokaro2\n      ウィンドウを開いて学習を始めます。\n"))
      << run.out;
  for (const char* option :
       {"  ProVokaro2 --import ファイル [--replace-meanings]\n", "  --replace-meanings\n",
        "  ProVokaro2 --export ファイル\n", "  ProVokaro2 --help\n"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(Snapshot(), before);
}

// A teacher's spreadsheet saved as CSV on Windows: code page 932, CR LF, a header, quotes.
TEST_F(CommandLine, ImportsATeachersCsvAndSaysWhatItDid) {
  UseDictionary("\"apple\",\"りんご\"\r\n\"dog\",\"犬\"\r\n",
                "0,9,0,0,0\r\n1,3,3,3,3\r\n2,1,2,1,2\r\n", 10);
  WriteBytes(work_ / "teacher.csv", Sjis("英単語,意味\r\n"
                                         "apple,りんご\r\n"
                                         "dog,いぬ\r\n"
                                         "\"cherry\",\"さくらんぼ, 桜桃\"\r\n"
                                         "table,表\r\n"
                                         "table,テーブル\r\n"));
  const Finished run = Run({"--import", "teacher.csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "登録した単語：2 語\n"
            "登録済みのため、とばした行：1 行\n"
            "意味が違うため、とばした行：2 行\n"
            "  3 行目：dog「いぬ」（辞書では「犬」）\n"
            "  6 行目：table「テーブル」（5 行目では「表」）\n"
            "辞書の意味を一覧の意味に置き換えるには、--replace-meanings を指定してください。\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(dir_ / "English.dat"),
            Sjis("\"英単語\",\"意味\"\r\n\"apple\",\"りんご\"\r\n\"dog\",\"犬\"\r\n"
                 "\"cherry\",\"さくらんぼ, 桜桃\"\r\n\"table\",\"表\"\r\n"));
  EXPECT_EQ(ReadBytes(dir_ / "Kiroku.dat"),
            "0,9,0,0,0\r\n1,3,3,3,3\r\n2,1,2,1,2\r\n3,0,0,0,0\r\n4,0,0,0,0\r\n");
}

// An import replaces the dictionary and the records, so it is backed up first; a backup that
// cannot be written is told of, and the import goes ahead.
TEST_F(CommandLine, ImportTakesABackupOrSaysItCouldNot) {
  UseDictionary("\"apple\",\"りんご\"\r\n", "0,9,0,0,0\r\n1,3,3,3,3\r\n", 10);
  WriteBytes(work_ / "list.tsv", "fox\t狐\n");
  WriteBytes(dir_ / "backup", "a file where the backups belong");
  const Finished refused = Run({"--import", "list.tsv"});
  EXPECT_EQ(refused.status, 0) << refused.err;
  EXPECT_NE(refused.err.find("を作れませんでした。\n同じ名前のファイルがあります。\n"
                             "バックアップなしで保存を続けます。\n"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(ReadBytes(dir_ / "Kiroku.dat"), "0,9,0,0,0\r\n1,3,3,3,3\r\n2,0,0,0,0\r\n");

  fs::remove(dir_ / "backup");
  WriteBytes(work_ / "list.tsv", "owl\tフクロウ\n");
  const Finished backedUp = Run({"--import", "list.tsv"});
  EXPECT_EQ(backedUp.status, 0) << backedUp.err;
  EXPECT_EQ(backedUp.err, "");
  ASSERT_TRUE(fs::is_directory(dir_ / "backup"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "backup"), fs::directory_iterator()), 1);
}

TEST_F(CommandLine, ReplacesMeaningsWhenAskedKeepingTheStates) {
  UseDictionary("\"apple\",\"りんご\"\r\n\"dog\",\"犬\"\r\n",
                "0,9,0,0,0\r\n1,3,3,3,3\r\n2,1,2,1,2\r\n", 10);
  WriteBytes(work_ / "list.tsv", "dog\tいぬ\nfox\t狐\n");
  const Finished run = Run({"--import", "list.tsv", "--replace-meanings"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "登録した単語：1 語\n"
            "意味を置き換えた単語：1 語\n"
            "登録済みのため、とばした行：0 行\n");
  EXPECT_EQ(ReadBytes(dir_ / "English.dat"),
            Sjis("\"英単語\",\"意味\"\r\n\"apple\",\"りんご\"\r\n\"dog\",\"いぬ\"\r\n"
                 "\"fox\",\"狐\"\r\n"));
  EXPECT_EQ(ReadBytes(dir_ / "Kiroku.dat"), "0,9,0,0,0\r\n1,3,3,3,3\r\n2,1,2,1,2\r\n3,0,0,0,0\r\n");
}

TEST_F(CommandLine, ListWithRefusedRowsChangesNothingAndNamesEveryRow) {
  UseDictionary("\"apple\",\"りんご\"\r\n", "0,9,0,0,0\r\n1,3,3,3,3\r\n", 3);
  WriteBytes(work_ / "list.csv", "cat,猫\ncafé,喫茶店\nbird\negg,卵\nfox,狐\n");
  const auto before = Snapshot();
  const Finished run = Run({"--import", "list.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "「list.csv」には登録できない行があるため、何も登録しませんでした。\n"
            "  2 行目：「é」は辞書に保存できない文字です。\n"
            "  3 行目：意味がありません。\n"
            "  5 行目：ここから後の新しい単語 1 語は辞書に入りません（最大 3 語）。\n");
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(CommandLine, FailuresGoToTheErrorStream) {
  const Finished missing = Run({"--import", "none.csv"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err,
            "「none.csv」を読み込めません。\nファイルまたはフォルダーがありません。\n");

  const Finished unwritable = Run({"--export", "none/list.tsv"});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err,
            "「none/list.tsv」に書き込めませんでした。\n"
            "ファイルまたはフォルダーがありません。\n"
            "ファイルは変更されていません。\n");
}

// A running program holds the data folder: an import then would write its own row order under it.
TEST_F(CommandLine, RefusesWhileTheProgramRunsOnTheSameData) {
  UseDictionary("\"apple\",\"りんご\"\r\n", "0,9,0,0,0\r\n1,3,3,3,3\r\n", 10);
  WriteBytes(work_ / "list.csv", "cat,猫\n");
  FolderLock running;
  ASSERT_TRUE(running.Take(Utf8Text(dir_) + "/"));
  const auto before = Snapshot();
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--import", "list.csv"}, {"--export", "out.tsv"}}) {
    const Finished run = Run(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "「" + Utf8Text(dir_) +
                           "」のデータは使用中です。\n"
                           "ProVokaro2 はこのデータですでに起動しています。\n"
                           "先に起動した ProVokaro2 をお使いください。\n");
  }
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(fs::exists(work_ / "out.tsv"));
}

TEST_F(CommandLine, ExportsTheDictionaryWithItsStates) {
  UseDictionary("\"apple\",\"りんご\"\r\n\"dog\",\"犬\"\r\n",
                "0,9,0,0,0\r\n1,3,0,1,2\r\n2,1,2,1,2\r\n", 10);
  const Finished run = Run({"--export", "words.tsv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "「words.tsv」に 2 語を書き出しました。\n");
  EXPECT_EQ(ReadBytes(work_ / "words.tsv"),
            "英単語\t意味\t英→和入力\t和→英入力\t英→和口答\t和→英口答\n"
            "apple\tりんご\t3\t0\t1\t2\n"
            "dog\t犬\t1\t2\t1\t2\n");
}

}  // namespace
