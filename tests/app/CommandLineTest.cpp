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

#include "tests/support/Files.h"
#include "tests/support/Process.h"

#include "core/files/FolderLock.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8Path.h"

using namespace core;

namespace fs = std::filesystem;

namespace {

std::string Sjis(std::string_view utf8) { return *EncodeCp932(utf8).text; }

struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

const std::string kUsageHint = "使い方は「ProVokaro2 --help」で表示できます。\n";

// ProVokaro2, or ProVokaro2.exe on Windows.
const fs::path kExecutable = fs::path(PROGRAM).filename();

class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    work_ = MakeTemporaryFolder("provokaro-cli-");
    dir_ = work_ / Utf8Path("プログラム");
    fs::copy(DELIVERED_BUILD_DIR, dir_, fs::copy_options::recursive);
    fs::copy_file(PROGRAM, dir_ / kExecutable);
  }
  void TearDown() override { RemoveTemporaryFolder(work_); }

  // A dictionary of our own, run once before, with room for `maxWords`.
  void UseDictionary(const std::string& utf8Records, const std::string& records, int maxWords) {
    WriteBytes(dir_ / "Kidou.dat",
               "1," + std::to_string(maxWords) + ",2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n");
    WriteBytes(dir_ / "English.dat", Sjis("\"英単語\",\"意味\"\r\n" + utf8Records));
    WriteBytes(dir_ / "Kiroku.dat", records);
  }

  // Runs the copied executable in the work folder, or the folder given, where relative file
  // names lead; with every rename refused when asked.
  Finished Run(const std::vector<std::string>& arguments, const fs::path& folder = {},
               bool renamesFail = false) {
    const fs::path out = work_ / "stdout", err = work_ / "stderr";
    Process program({.program = dir_ / kExecutable,
                     .arguments = arguments,
                     .folder = folder.empty() ? work_ : folder,
                     .environment = {{"DISPLAY", std::nullopt},
                                     {"WAYLAND_DISPLAY", std::nullopt},
                                     {"QT_QPA_PLATFORM", std::nullopt}},
                     .out = out,
                     .err = err,
                     .renamesFail = renamesFail});
    const std::optional<int> status = program.Wait();
    EXPECT_TRUE(status) << "ended by a signal";
    return {status.value_or(-1), ReadBytes(out), ReadBytes(err)};
  }

  // Every file of the program directory with its bytes, the executable's left unread, but for the
  // lock file of a run on Windows, which holds nothing and stays from the first run on.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = Utf8Name(entry.path());
      if (entry.is_regular_file() && name != kLockFile) {
        files[name] =
            entry.path().filename() == kExecutable ? "<not read>" : ReadBytes(entry.path());
      }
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
                    Misuse{"OptionAsTheFileToImport",
                           {"--import", "--replace-meanings"},
                           "「--import」の後にファイルを指定してください。\n"},
                    Misuse{"OptionAsTheFileToExport",
                           {"--export", "--import", "a.csv"},
                           "「--export」の後にファイルを指定してください。\n"},
                    Misuse{"ImportAndExport",
                           {"--import", "a.csv", "--export", "b.tsv"},
                           "--import と --export は、一度にどちらか一つだけ指定してください。\n"},
                    Misuse{"ImportTwice",
                           {"--import", "a.csv", "--import", "b.csv"},
                           "「--import」は一度だけ指定してください。\n"},
                    Misuse{"ExportTwice",
                           {"--export", "a.tsv", "--export", "b.tsv"},
                           "「--export」は一度だけ指定してください。\n"},
                    Misuse{"ReplacingWithExport",
                           {"--export", "b.tsv", "--replace-meanings"},
                           "--replace-meanings は --import と一緒に指定してください。\n"},
                    Misuse{"ReplacingAlone",
                           {"--replace-meanings"},
                           "--replace-meanings は --import と一緒に指定してください。\n"},
                    Misuse{"BookWithoutName",
                           {"--export", "a.tsv", "--book"},
                           "「--book」の後に単語帳の名前を指定してください。\n"},
                    Misuse{"BookTwice",
                           {"--book", "a", "--book", "b", "--export", "a.tsv"},
                           "「--book」は一度だけ指定してください。\n"},
                    Misuse{"BookAlone",
                           {"--book", "a"},
                           "--book は --import か --export と一緒に指定してください。\n"},
                    // One of the names RefusedBookName refuses, each tried in the core's suite.
                    Misuse{"RefusedBookName",
                           {"--book", "../a", "--import", "a.csv"},
                           "単語帳の名前に「/」は使えません。\n"},
                    Misuse{"BooksWithATask",
                           {"--books", "--export", "a.tsv"},
                           "--books は、ほかのオプションと一緒には指定できません。\n"}),
    [](const testing::TestParamInfo<Misuse>& info) { return info.param.name; });

// What --encoding is for: a CSV export, and only in the two encodings a spreadsheet reads.
INSTANTIATE_TEST_SUITE_P(
    Encoding, CommandLineMisuse,
    testing::Values(
        Misuse{"Alone",
               {"--encoding", "utf-8"},
               "--encoding は .csv への --export と一緒に指定してください。\n"},
        Misuse{"WithImport",
               {"--import", "a.csv", "--encoding", "shift_jis"},
               "--encoding は .csv への --export と一緒に指定してください。\n"},
        Misuse{"WithTsvExport",
               {"--export", "b.tsv", "--encoding", "shift_jis"},
               "--encoding は .csv への --export と一緒に指定してください。\n"},
        Misuse{"Unknown",
               {"--export", "b.csv", "--encoding", "latin1"},
               "「latin1」という文字コードはありません。--encoding には utf-8 か shift_jis "
               "を指定してください。\n"},
        Misuse{"WithoutValue",
               {"--export", "b.csv", "--encoding"},
               "「--encoding」の後に utf-8 か shift_jis を指定してください。\n"},
        Misuse{"OptionAsTheValue",
               {"--encoding", "--export", "b.csv"},
               "「--encoding」の後に utf-8 か shift_jis を指定してください。\n"},
        Misuse{"Twice",
               {"--export", "b.csv", "--encoding", "utf-8", "--encoding", "shift_jis"},
               "「--encoding」は一度だけ指定してください。\n"}),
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
        "  ProVokaro2 --export ファイル [--encoding 文字コード]\n", "  --encoding 文字コード\n",
        "  ProVokaro2 --books\n", "  --book 単語帳の名前\n", "  ProVokaro2 --help\n",
        "BOM 付きの UTF-16"}) {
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
  EXPECT_NE(refused.err.find("を作れませんでした。\n「backup」がフォルダーではありません"
                             "（ほかの場所へのリンクかファイルです）。\n"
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

// The history follows every save, an import's too; one it cannot bring up to date is told of, and
// neither the import nor the backup of the records before it waits for it.
TEST_F(CommandLine, ImportSaysAHistoryItCouldNotUpdate) {
  UseDictionary("\"apple\",\"りんご\"\r\n", "0,9,0,0,0\r\n1,3,3,3,3\r\n", 10);
  WriteBytes(work_ / "list.tsv", "fox\t狐\n");
  fs::create_directory(dir_ / "History.tsv");
  const Finished run = Run({"--import", "list.tsv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "学習の記録「History.tsv」を更新できませんでした。\n通常のファイルではないか、大きすぎ"
            "ます。\n単語の記録は保存されています。学習の記録は次に保存するときに更新します。\n");
  EXPECT_EQ(ReadBytes(dir_ / "Kiroku.dat"), "0,9,0,0,0\r\n1,3,3,3,3\r\n2,0,0,0,0\r\n");
  // The records are backed up all the same.
  ASSERT_TRUE(fs::is_directory(dir_ / "backup"));
  const fs::path backup = fs::directory_iterator(dir_ / "backup")->path();
  EXPECT_EQ(ReadBytes(backup / "Kiroku.dat"), "0,9,0,0,0\r\n1,3,3,3,3\r\n");
}

// An import whose journal is written but whose files cannot be replaced yet is made: the summary
// is printed, with a note that the save will be completed, and the next start completes it.
TEST_F(CommandLine, ImportThatCannotReplaceTheFilesYetIsCompletedByTheNextStart) {
  UseDictionary("\"apple\",\"りんご\"\r\n", "0,9,0,0,0\r\n1,3,3,3,3\r\n", 10);
  WriteBytes(work_ / "list.tsv", "fox\t狐\n");
  if (!RenamesCanFail()) GTEST_SKIP() << "no way on this system to refuse the program's renames";
  const Finished pending = Run({"--import", "list.tsv"}, {}, true);
  EXPECT_EQ(pending.status, 0) << pending.err;
  EXPECT_EQ(pending.out, "登録した単語：1 語\n登録済みのため、とばした行：0 行\n");
  EXPECT_TRUE(pending.err.ends_with(
      "「English.dat」への書き込みを最後まで終えられませんでした。\n"
      "ファイルがほかのプログラムに使われています（システムエラー 番号 16）。\n"
      "書き込みは次に保存するとき、または次回の起動時に完了します。\n"))
      << pending.err;
  EXPECT_EQ(ReadBytes(dir_ / "Kiroku.dat"), "0,9,0,0,0\r\n1,3,3,3,3\r\n");

  const Finished exported = Run({"--export", "out.tsv"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(ReadBytes(dir_ / "English.dat"),
            Sjis("\"英単語\",\"意味\"\r\n\"apple\",\"りんご\"\r\n\"fox\",\"狐\"\r\n"));
  EXPECT_EQ(ReadBytes(dir_ / "Kiroku.dat"), "0,9,0,0,0\r\n1,3,3,3,3\r\n2,0,0,0,0\r\n");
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

// Every entry number a 16-bit count can give in use: a new word is refused at once.
TEST_F(CommandLine, ImportIntoAFullDictionaryRefusesANewWordAtOnce) {
  std::string entries, records = "0,9,0,0,0\r\n";
  for (int i = 1; i <= 32767; ++i) {
    entries += "\"w" + std::to_string(i) + "\",\"意味\"\r\n";
    records += std::to_string(i) + ",1,2,3,0\r\n";
  }
  UseDictionary(entries, records, 32767);
  WriteBytes(work_ / "list.csv", "w32767,意味\nfox,狐\n");
  const auto before = Snapshot();
  const Finished run = Run({"--import", "list.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "「list.csv」には登録できない行があるため、何も登録しませんでした。\n"
            "  2 行目：ここから後の新しい単語 1 語は辞書に入りません（最大 32767 語）。\n");
  EXPECT_EQ(Snapshot(), before);
}

// A list's text never reaches the terminal as it is: an escape there would rewrite the screen.
// Control characters are refused by name; those a hand-edited dictionary holds, and those in the
// list's name, are shown by their codes.
TEST_F(CommandLine, ControlCharactersAreRefusedAndNeverPrintedAsTheyAre) {
  UseDictionary("\"dog\",\"犬\x1b[2J\"\r\n", "0,9,0,0,0\r\n1,3,3,3,3\r\n", 10);
  WriteBytes(work_ / "list\x1b]0;x\a.csv",
             std::string("bell,ベル\a\nesc,\x1b[31m赤\nnul,ヌル") + '\0' + "\ndel,削除\x7f\n");
  if (!fs::exists(work_ / "list\x1b]0;x\a.csv")) {
    GTEST_SKIP() << "no control characters in file names on this system";
  }
  const auto before = Snapshot();
  const Finished refused = Run({"--import", "list\x1b]0;x\a.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(
      refused.out,
      "「list<U+001B>]0;x<U+0007>.csv」には登録できない行があるため、何も登録しませんでした。\n"
      "  1 行目：「制御文字 U+0007」は辞書に保存できない文字です。\n"
      "  2 行目：「制御文字 U+001B」は辞書に保存できない文字です。\n"
      "  3 行目：「制御文字 U+0000」は辞書に保存できない文字です。\n"
      "  4 行目：「制御文字 U+007F」は辞書に保存できない文字です。\n");
  EXPECT_EQ(Snapshot(), before);

  WriteBytes(work_ / "dog.csv", "dog,いぬ\n");
  const Finished conflict = Run({"--import", "dog.csv"});
  EXPECT_EQ(conflict.status, 0) << conflict.err;
  EXPECT_NE(conflict.out.find("  1 行目：dog「いぬ」（辞書では「犬<U+001B>[2J」）\n"),
            std::string::npos)
      << conflict.out;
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

// Each export, by its file's suffix and the encoding asked for, registered into an empty
// dictionary gives the same dictionary file: the comma and outer blanks stay in their texts, the
// header is not taken for words (nor a first word that names the columns for a header), and the
// characters whose second byte in code page 932 is a backslash, or that have two codes there, come
// back as they were.
TEST_F(CommandLine, EveryExportImportsBackIntoAnEmptyDictionaryUnchanged) {
  struct Export {
    std::vector<std::string> arguments;
    std::string leads;  // the file's first bytes
  };
  const std::string csvHeader = "英単語,意味,英→和入力,和→英入力,英→和口答,和→英口答\r\n";
  const std::vector<Export> exports = {
      {{"--export", "words.tsv"}, "英単語\t意味\t英→和入力\t和→英入力\t英→和口答\t和→英口答\n"},
      {{"--export", "words.csv"}, "\xEF\xBB\xBF" + csvHeader},
      {{"--export", "WORDS.CSV", "--encoding", "utf-8"}, "\xEF\xBB\xBF" + csvHeader},
      {{"--encoding", "Shift_JIS", "--export", "words.csv"}, Sjis(csvHeader)},
  };
  const std::string entries =
      "\"word\",\"meaning\"\r\n\"cherry\",\"さくらんぼ, 桜桃\"\r\n\"sauce\",\"ソース\"\r\n"
      "\"table\",\"表\"\r\n\" lead\",\"trail \"\r\n\"back\\slash\",\"①㈱№髙﨑～\"\r\n";
  for (const Export& e : exports) {
    const std::string& file = e.arguments[e.arguments[0] == "--export" ? 1 : 3];
    SCOPED_TRACE(file);
    UseDictionary(entries, "0,9,0,0,0\r\n1,3,0,1,2\r\n2,1,2,1,2\r\n", 10);
    const std::string dictionary = ReadBytes(dir_ / "English.dat");
    const Finished exported = Run(e.arguments);
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "「" + file + "」に 6 語を書き出しました。\n");
    EXPECT_TRUE(ReadBytes(work_ / file).starts_with(e.leads));

    UseDictionary("", "0,0,0,0,0\r\n", 10);
    const Finished imported = Run({"--import", file});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "登録した単語：6 語\n登録済みのため、とばした行：0 行\n");
    EXPECT_EQ(ReadBytes(dir_ / "English.dat"), dictionary);
    fs::remove(work_ / file);
  }
}

// Every entry under the work folder but the command's own output, as the file system holds it:
// where a link leads, or a file's size, links and the time it last changed. A file written or
// replaced shows, a hard link and the executable too, without their bytes being read. The lock file
// that a run on Windows leaves holds nothing.
std::map<std::string, std::string> Entries(const fs::path& work) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(work)) {
    const std::string name = Utf8Text(fs::relative(entry.path(), work));
    if (name == "stdout" || name == "stderr" || Utf8Name(entry.path()) == kLockFile) continue;
    const fs::file_status status = fs::symlink_status(entry.path());
    if (fs::is_symlink(status)) {
      entries[name] = "-> " + Utf8Text(fs::read_symlink(entry.path()));
    } else if (fs::is_regular_file(status)) {
      entries[name] = std::to_string(fs::file_size(entry.path())) + " " +
                      std::to_string(fs::hard_link_count(entry.path())) + " " +
                      std::to_string(fs::last_write_time(entry.path()).time_since_epoch().count());
    } else {
      entries[name] = "type " + std::to_string(static_cast<int>(status.type()));
    }
  }
  return entries;
}

// A teacher's list drilled on its own: the book holds the list alone, new in every mode, and the
// main book is left byte for byte.
TEST_F(CommandLine, ImportIntoANewBookMakesItFromTheListAlone) {
  UseDictionary("\"apple\",\"りんご\"\r\n\"dog\",\"犬\"\r\n",
                "0,9,0,0,0\r\n1,3,3,3,3\r\n2,1,2,1,2\r\n", 10);
  WriteBytes(work_ / "unit1.csv", Sjis("英単語,意味\r\ndog,いぬ\r\ncat,猫\r\ndog,犬\r\n"));
  const auto main = Snapshot();
  const Finished run = Run({"--book", "1年 Unit 1", "--import", "unit1.csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "単語帳「1年 Unit 1」を作りました。\n"
            "登録した単語：2 語\n"
            "登録済みのため、とばした行：0 行\n"
            "意味が違うため、とばした行：1 行\n"
            "  4 行目：dog「犬」（2 行目では「いぬ」）\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Snapshot(), main);
  const fs::path book = dir_ / Utf8Path("books/1年 Unit 1");
  const std::string words = Sjis("\"英単語\",\"意味\"\r\n\"dog\",\"いぬ\"\r\n\"cat\",\"猫\"\r\n");
  EXPECT_EQ(ReadBytes(book / "English.dat"), words);
  EXPECT_EQ(ReadBytes(book / "English.bac"), words);
  EXPECT_EQ(ReadBytes(book / "Kiroku.dat"), "0,0,0,0,0\r\n1,0,0,0,0\r\n2,0,0,0,0\r\n");
  EXPECT_EQ(ReadBytes(book / "Kidou.dat"), ReadBytes(dir_ / "Kidou.dat"));
}

// The book's own records are kept and its list grows; the main book is not touched.
TEST_F(CommandLine, ImportIntoABookAddsToThatBookOnly) {
  UseDictionary("\"apple\",\"りんご\"\r\n", "0,9,0,0,0\r\n1,3,3,3,3\r\n", 10);
  WriteBytes(work_ / "unit1.tsv", "cat\t猫\n");
  ASSERT_EQ(Run({"--book", "unit", "--import", "unit1.tsv"}).status, 0);
  const fs::path book = dir_ / "books/unit";
  WriteBytes(book / "Kiroku.dat", "0,4,0,0,0\r\n1,2,1,0,3\r\n");
  WriteBytes(work_ / "unit2.tsv", "cat\t猫\napple\tりんご\n");
  const auto main = Snapshot();
  const Finished run = Run({"--import", "unit2.tsv", "--book", "unit"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "登録した単語：1 語\n登録済みのため、とばした行：1 行\n");
  EXPECT_EQ(Snapshot(), main);
  EXPECT_EQ(ReadBytes(book / "English.dat"),
            Sjis("\"英単語\",\"意味\"\r\n\"cat\",\"猫\"\r\n\"apple\",\"りんご\"\r\n"));
  EXPECT_EQ(ReadBytes(book / "Kiroku.dat"), "0,4,0,0,0\r\n1,2,1,0,3\r\n2,0,0,0,0\r\n");
  EXPECT_EQ(ReadBytes(book / "English.bac"), Sjis("\"英単語\",\"意味\"\r\n\"cat\",\"猫\"\r\n"));

  const Finished exported = Run({"--book", "unit", "--export", "unit.tsv"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "「unit.tsv」に 2 語を書き出しました。\n");
  EXPECT_EQ(ReadBytes(work_ / "unit.tsv"),
            "英単語\t意味\t英→和入力\t和→英入力\t英→和口答\t和→英口答\n"
            "cat\t猫\t2\t1\t0\t3\n"
            "apple\tりんご\t0\t0\t0\t0\n");
}

// A book's export is held off the main book's files as the main book's export is off a book's.
TEST_F(CommandLine, ABooksExportReplacesNoFileOfTheMainBook) {
  WriteBytes(work_ / "list.tsv", "cat\t猫\n");
  ASSERT_EQ(Run({"--book", "unit", "--import", "list.tsv"}).status, 0);
  const auto before = Entries(work_);
  const Finished run = Run({"--book", "unit", "--export", "プログラム/English.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "「プログラム/English.dat」には書き出せません。\nProVokaro2 "
            "がデータに使うファイル「English.dat」です。\n");
  EXPECT_EQ(Entries(work_), before);
}

// A list that cannot come in makes no book, and a book that is not there exports nothing.
TEST_F(CommandLine, NoBookIsMadeOrReadForNothing) {
  WriteBytes(work_ / "refused.csv", "cat,猫\ndog\n");
  const auto before = Entries(work_);
  const Finished refused = Run({"--book", "unit", "--import", "refused.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out,
            "「refused.csv」には登録できない行があるため、何も登録しませんでした。\n"
            "  2 行目：意味がありません。\n");
  const Finished unknown = Run({"--book", "unit", "--export", "unit.tsv"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err,
            "単語帳「unit」はありません。\n単語帳の一覧は「ProVokaro2 --books」で表示できます。\n");
  EXPECT_EQ(Entries(work_), before);
}

TEST_F(CommandLine, BooksListsTheMainBookAndEveryBookWithItsWordCount) {
  UseDictionary("\"apple\",\"りんご\"\r\n", "0,9,0,0,0\r\n1,3,3,3,3\r\n", 10);
  WriteBytes(work_ / "two.tsv", "cat\t猫\ndog\t犬\n");
  WriteBytes(work_ / "one.tsv", "egg\t卵\n");
  ASSERT_EQ(Run({"--book", "英語 2", "--import", "two.tsv"}).status, 0);
  ASSERT_EQ(Run({"--book", "英語 1", "--import", "one.tsv"}).status, 0);
  Finished run = Run({"--books"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "（メイン）：1 語\n「英語 1」：1 語\n「英語 2」：2 語\n");
  EXPECT_EQ(run.err, "");

  WriteBytes(dir_ / Utf8Path("books/英語 1/English.dat"), "\"egg\r\n");
  run = Run({"--books"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "（メイン）：1 語\n「英語 1」：単語数を読み込めません\n「英語 2」：2 語\n");
  EXPECT_EQ(run.err,
            "「英語 1」：「English.dat」を読み込めません。\n1 "
            "行目：文字列を閉じる「\"」がありません。\n");
}

// A link among the books, or books/ itself a link, leads out of the books, into the main book or
// anywhere: --book takes only a book that --books lists, and neither writes nor reads through it.
TEST_F(CommandLine, ABookThatIsALinkIsNeitherWrittenNorRead) {
  UseDictionary("\"apple\",\"りんご\"\r\n", "0,9,0,0,0\r\n1,3,3,3,3\r\n", 10);
  WriteBytes(work_ / "list.csv", "cat,猫\n");
  fs::copy(dir_, work_ / "elsewhere", fs::copy_options::recursive);
  fs::create_directory(work_ / "other books");
  fs::copy(dir_, work_ / "other books/unit", fs::copy_options::recursive);
  fs::create_directory(dir_ / "books");
  std::error_code linkError;
  fs::create_directory_symlink("..", dir_ / "books/up", linkError);
  if (linkError) GTEST_SKIP() << "no symbolic links on this system: " << linkError.message();
  fs::create_directory_symlink(work_ / "elsewhere", dir_ / "books/out");
  const auto before = Entries(work_);
  for (const char* book : {"up", "out"}) {
    SCOPED_TRACE(book);
    const Finished imported = Run({"--book", book, "--import", "list.csv"});
    EXPECT_EQ(imported.status, 1);
    EXPECT_EQ(imported.err, "単語帳「" + std::string(book) +
                                "」を作れませんでした。\n同じ名前の単語帳がすでにあります。\n"
                                "何も書き込んでいません。\n");
    const Finished exported = Run({"--book", book, "--export", "out.tsv"});
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.err, "単語帳「" + std::string(book) +
                                "」はありません。\n単語帳の一覧は「ProVokaro2 --books」で表示でき"
                                "ます。\n");
    EXPECT_EQ(Entries(work_), before);
  }
  EXPECT_EQ(Run({"--books"}).out, "（メイン）：1 語\n");

  fs::remove_all(dir_ / "books");
  fs::create_directory_symlink(work_ / "other books", dir_ / "books");
  const auto linked = Entries(work_);
  EXPECT_EQ(Run({"--book", "unit", "--import", "list.csv"}).status, 1);
  EXPECT_EQ(Run({"--book", "unit", "--export", "out.tsv"}).status, 1);
  EXPECT_EQ(Run({"--books"}).out, "（メイン）：1 語\n");
  EXPECT_EQ(Entries(work_), linked);
}

// What a crash while a book was being made left goes at the next command, --books among them,
// and the book can be made again; only folders of the temporary name go.
TEST_F(CommandLine, WhatACrashLeftOfABookBeingMadeGoesAtTheNextCommand) {
  UseDictionary("\"apple\",\"りんご\"\r\n", "0,9,0,0,0\r\n1,3,3,3,3\r\n", 10);
  WriteBytes(work_ / "list.csv", "cat,猫\n");
  const fs::path leftover = dir_ / Utf8Path("books/単語帳.saving-Ab12Cd");
  const auto crash = [&] {
    fs::create_directories(leftover);
    WriteBytes(leftover / "Kidou.dat", ReadBytes(dir_ / "Kidou.dat"));
    WriteBytes(leftover / "English.dat", ReadBytes(dir_ / "English.dat"));
  };
  crash();
  WriteBytes(dir_ / "books/notes.saving-Ab12Cd", "a file of the learner's");
  const Finished listed = Run({"--books"});
  EXPECT_EQ(listed.out, "（メイン）：1 語\n");
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_EQ(ReadBytes(dir_ / "books/notes.saving-Ab12Cd"), "a file of the learner's");

  crash();
  const Finished made = Run({"--book", "単語帳", "--import", "list.csv"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_EQ(Run({"--books"}).out, "（メイン）：1 語\n「単語帳」：1 語\n");
}

// Windows takes Unit and unit for one folder: a book is never made beside one whose name differs
// only in case, or in how its characters are composed, and the refusal names that book.
TEST_F(CommandLine, ABookIsNotMadeBesideOneOfALookalikeName) {
  WriteBytes(work_ / "list.csv", "cat,猫\n");
  ASSERT_EQ(Run({"--book", "Unit 1", "--import", "list.csv"}).status, 0);
  const auto before = Entries(work_);
  const Finished run = Run({"--book", "unit 1", "--import", "list.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "単語帳「unit 1」を作れませんでした。\n名前が大文字と小文字や文字の組み立て方だけ違う"
            "単語帳「Unit 1」がすでにあります。\n何も書き込んでいません。\n");
  EXPECT_EQ(Entries(work_), before);
}

// Each book is a data folder of its own, with a lock of its own.
TEST_F(CommandLine, ABookInUseRefusesASecondRunOnItButNotOnTheMainBook) {
  UseDictionary("\"apple\",\"りんご\"\r\n", "0,9,0,0,0\r\n1,3,3,3,3\r\n", 10);
  WriteBytes(work_ / "list.tsv", "cat\t猫\n");
  ASSERT_EQ(Run({"--book", "unit", "--import", "list.tsv"}).status, 0);
  const std::string book = Utf8Text(dir_ / "books/unit");
  FolderLock running;
  ASSERT_TRUE(running.Take(book + "/"));
  const Finished refused = Run({"--book", "unit", "--export", "unit.tsv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "「" + book +
                             "」のデータは使用中です。\n"
                             "ProVokaro2 はこのデータですでに起動しています。\n"
                             "先に起動した ProVokaro2 をお使いください。\n");
  EXPECT_FALSE(fs::exists(work_ / "unit.tsv"));
  const Finished main = Run({"--export", "main.tsv"});
  EXPECT_EQ(main.status, 0) << main.err;
  EXPECT_EQ(main.out, "「main.tsv」に 1 語を書き出しました。\n");
}

const std::string kFirstRunSettings = "0,10,2,3,0,0\r\n0,0,0,0,0,0\r\n0,0,0,0,0,\"\"\r\n";

// A first run marks its settings as run once with its first write: a command that writes nothing
// leaves the folder as the first window will find it.
TEST_F(CommandLine, ACommandThatWritesNothingLeavesAFirstRunFolderAsItWas) {
  WriteBytes(dir_ / "Kidou.dat", kFirstRunSettings);
  WriteBytes(dir_ / "English.dat", Sjis("\"英単語\",\"意味\"\r\n\"apple\",\"りんご\"\r\n"));
  WriteBytes(work_ / "refused.csv", "cat\n");
  WriteBytes(work_ / "known.csv", "apple,りんご\n");
  const auto before = Entries(work_);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--import", "/nonexistent.csv"},
        {"--import", "refused.csv"},
        {"--import", "known.csv"},
        {"--export", "words.tsv"},
        {"--export", "none/words.tsv"}}) {
    Run(arguments);
    EXPECT_EQ(ReadBytes(dir_ / "Kidou.dat"), kFirstRunSettings) << arguments[1];
    fs::remove(work_ / "words.tsv");
    EXPECT_EQ(Entries(work_), before) << arguments[1];
  }
}

TEST_F(CommandLine, AnImportOnAFirstRunMarksTheSettingsAsRunOnce) {
  WriteBytes(dir_ / "Kidou.dat", kFirstRunSettings);
  WriteBytes(dir_ / "English.dat", Sjis("\"英単語\",\"意味\"\r\n\"apple\",\"りんご\"\r\n"));
  WriteBytes(work_ / "list.tsv", "fox\t狐\n");
  const Finished run = Run({"--import", "list.tsv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir_ / "Kidou.dat"), "1" + kFirstRunSettings.substr(1));
  EXPECT_EQ(ReadBytes(dir_ / "Kiroku.dat"), "0,0,0,0,0\r\n1,0,0,0,0\r\n2,0,0,0,0\r\n");
}

// What a target needs of the system beyond files and hard links.
enum class Needs {
  Nothing,
  SymbolicLinks,
  Posix,    // devices by their paths, pipes among the files
  Windows,  // devices by their reserved names, names in either case
};

struct Target {
  const char* name;
  const char* from;  // the folder the command runs in, under the work folder
  std::string file;  // as given; a path under the work folder when `absolute`
  bool absolute;
  std::string why;
  Needs needs = Needs::Nothing;
};

void PrintTo(const Target& c, std::ostream* out) { *out << c.name; }

std::string OwnFile(std::string_view name) {
  return "ProVokaro2 がデータに使うファイル「" + std::string(name) + "」です。";
}
const std::string kProgram = "ProVokaro2 のプログラムそのものです。";
const std::string kInBackups = "ProVokaro2 がバックアップに使うフォルダー「backup」の中です。";
const std::string kBackups = "ProVokaro2 がバックアップに使うフォルダー「backup」です。";
const std::string kInBooks = "ProVokaro2 が単語帳に使うフォルダー「books」の中です。";
const std::string kBooks = "ProVokaro2 が単語帳に使うフォルダー「books」です。";
const std::string kInSounds = "ProVokaro2 が効果音に使うフォルダー「wav」の中です。";
const std::string kSounds = "ProVokaro2 が効果音に使うフォルダー「wav」です。";
std::string Part(std::string_view name) {
  return "ProVokaro2 が使うプログラムの部品「" + std::string(name) + "」です。";
}
const std::string kNotAFile = "通常のファイルではありません（装置やパイプなど）。";
const std::string kOwnOutput =
    "このコマンドのメッセージ（標準出力か標準エラー出力）の書き出し先です。";

class ExportTarget : public CommandLine, public testing::WithParamInterface<Target> {};

// On a first run, with no records yet: the files the program has not written yet are its own too.
TEST_P(ExportTarget, IsRefusedWhenItIsNoFileOfTheLearners) {
  fs::create_directories(dir_ / "backup/old");
  fs::create_directories(dir_ / Utf8Path("books/英語"));
  WriteBytes(dir_ / Utf8Path("books/英語/English.dat"), ReadBytes(dir_ / "English.dat"));
  fs::create_hard_link(dir_ / "English.dat", work_ / "dictionary-copy");
  // What a Windows program is delivered with beside it: its libraries and their plugins, here
  // of a kind that it never loads.
  WriteBytes(dir_ / "Qt6Sql.dll", "MZ");
  fs::create_directory(dir_ / "sqldrivers");
  WriteBytes(dir_ / "sqldrivers/qsqlite.dll", "MZ");
  fs::create_hard_link(dir_ / kExecutable, work_ / "program-copy");
  std::error_code linkError;
  fs::create_directory_symlink(dir_, work_ / "data", linkError);
  if (!linkError) fs::create_directory_symlink(dir_ / "backup", work_ / "saved", linkError);
  if (!linkError) fs::create_symlink(dir_ / "Kidou.dat", work_ / "settings-link", linkError);
  if (!linkError) {
    fs::create_symlink(Utf8Path("プログラム/Kiroku.dat"), work_ / "records-link", linkError);
  }
  const bool posix = MakeNamedPipe(work_ / "pipe");
  const Target& target = GetParam();
  if (target.needs == Needs::SymbolicLinks && linkError) {
    GTEST_SKIP() << "no symbolic links on this system: " << linkError.message();
  }
  if (target.needs == Needs::Posix && !posix) GTEST_SKIP() << "no POSIX devices or pipes here";
  if (target.needs == Needs::Windows && posix) GTEST_SKIP() << "no reserved device names here";
  const std::string file = target.absolute ? Utf8Text(work_ / Utf8Path(target.file)) : target.file;
  const auto before = Entries(work_);

  const Finished run = Run({"--export", file}, work_ / Utf8Path(target.from));

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "「" + file + "」には書き出せません。\n" + target.why + "\n");
  EXPECT_EQ(Entries(work_), before);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ExportTarget,
    testing::Values(
        Target{"DictionaryFromTheDataFolder", "プログラム", "English.dat", false,
               OwnFile("English.dat")},
        Target{"SettingsByTheirWholePath", "", "プログラム/Kidou.dat", true, OwnFile("Kidou.dat")},
        Target{"FactoryCopyByARoundaboutPath", "", "プログラム/../プログラム/./English.bac", false,
               OwnFile("English.bac")},
        Target{"SettingsThroughASymbolicLink", "", "settings-link", false, OwnFile("Kidou.dat"),
               Needs::SymbolicLinks},
        Target{"DictionaryThroughAHardLink", "", "dictionary-copy", false, OwnFile("English.dat")},
        Target{"UnwrittenRecordsThroughALink", "", "records-link", false, OwnFile("Kiroku.dat"),
               Needs::SymbolicLinks},
        Target{"UnwrittenRecordsInALinkedFolder", "", "data/Kiroku.dat", false,
               OwnFile("Kiroku.dat"), Needs::SymbolicLinks},
        Target{"Journal", "プログラム", "./ProVokaro2.journal", false,
               OwnFile("ProVokaro2.journal")},
        Target{"UnwrittenHistory", "プログラム", "History.tsv", false, OwnFile("History.tsv")},
        Target{"Choices", "プログラム", "ProVokaro2.ini", false, OwnFile("ProVokaro2.ini")},
        Target{"ProgramByName", "プログラム", Utf8Name(kExecutable), false, kProgram},
        Target{"ProgramThroughAHardLink", "", "program-copy", false, kProgram},
        Target{"ALibraryBesideTheProgram", "プログラム", "Qt6Sql.dll", false, Part("Qt6Sql.dll")},
        Target{"APluginBesideTheProgram", "", "プログラム/sqldrivers/qsqlite.dll", false,
               Part("qsqlite.dll")},
        Target{"TheRightAnswersSound", "", "プログラム/wav/a", false, kInSounds},
        Target{"TheWrongAnswersSoundByItsWholePath", "", "プログラム/wav/a2", true, kInSounds},
        Target{"ANewFileAmongTheSounds", "プログラム", "wav/b.tsv", false, kInSounds},
        Target{"OverTheSounds", "プログラム", "wav", false, kSounds},
        Target{"UnwrittenRecordsInAnotherCase", "プログラム", "kiroku.dat", false,
               OwnFile("Kiroku.dat"), Needs::Windows},
        Target{"UnwrittenHistoryInAnotherCase", "プログラム", "HISTORY.TSV", false,
               OwnFile("History.tsv"), Needs::Windows},
        Target{"IntoTheBackups", "", "プログラム/backup/words.tsv", false, kInBackups},
        Target{"IntoABackupThroughALink", "", "saved/old/words.tsv", false, kInBackups,
               Needs::SymbolicLinks},
        Target{"OverTheBackups", "プログラム", "backup", false, kBackups},
        Target{"ABooksDictionary", "", "プログラム/books/英語/English.dat", false, kInBooks},
        Target{"ABooksUnwrittenRecords", "", "プログラム/books/英語/Kiroku.dat", false, kInBooks},
        Target{"OverTheBooks", "プログラム", "books", false, kBooks},
        Target{"Device", "", "/dev/null", false, kNotAFile, Needs::Posix},
        Target{"DeviceByItsReservedName", "", "NUL", false, kNotAFile, Needs::Windows},
        Target{"ConsoleByItsReservedName", "", "CON", false, kNotAFile, Needs::Windows},
        Target{"ConsoleAsACsv", "", "con.csv", false, kNotAFile, Needs::Windows},
        Target{"PortWithASuperscriptDigit", "", "COM¹", false, kNotAFile, Needs::Windows},
        Target{"Pipe", "", "pipe", false, kNotAFile, Needs::Posix},
        // Here the command's output goes to files: a terminal is a device, and a pipe is a pipe.
        Target{"StandardOutput", "", "/dev/stdout", false, kOwnOutput, Needs::Posix},
        Target{"FileOfTheErrorStream", "", "stderr", false, kOwnOutput}),
    [](const testing::TestParamInfo<Target>& info) { return info.param.name; });

}  // namespace
