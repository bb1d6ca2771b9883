/*
 * Checks how the dictionary and the records travel between the tables in memory and their files,
 * and what each save reports and leaves behind when it cannot write. The tests fill a ModVokaro2,
 * by hand or by loading a fixture into a program directory, run a load, save or reset, then
 * compare tables and file bytes with what is expected. AppDir and the tables must be set before
 * any load or save. A second group runs each save against each obstacle and compares the folder
 * before and after, and the last tests pin the Japanese error messages.
 */
#include "core/folder/DataFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/folder/SaveState.h"
#include "core/tables/Entries.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/Fixture.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"

using namespace core;

namespace {

using Rows = std::vector<std::array<std::string, 2>>;

// Row 0 is the heading pair and WordCount is the index of the last entry, not the number of rows,
// so the loop includes it: a WordCount of 0 still gives one row.
Rows DictionaryRows(const ModVokaro2& m) {
  Rows rows;
  for (int i = 0; i <= m.WordCount; ++i) rows.push_back({m.Words(0, i), m.Words(1, i)});
  return rows;
}

// What variants.dat holds, in memory.
const Rows kVariants = {
    {"English", "日本語"},      {"apple", "りんご"},
    {"and", "そして,および"},   {"blank", ""},
    {"ＦＵＬＬ", "全角　文字"}, {"variants", "～－∥￠￡￢"},
    {"extensions", "①㈱№髙﨑"}, {"trail", "ソ表能"},
    {"kana", "ｶﾀｶﾅ"},           {"back\\slash", "＼"},
};

// Room for 20 entries is twice what the longest fixture here needs, which leaves unused rows above
// WordCount for tests that look there.
class DataFiles : public testing::Test {
 protected:
  DataFiles() {
    m.AppDir = dir.Path();
    m.CreateTables(20);
  }

  // Loads `fixture` as English.dat.
  void LoadFixture(std::string_view fixture) {
    dir.Write("English.dat", Fixture(fixture));
    // A failed ASSERT leaves only this helper, so the calling test still runs on to its own
    // checks.
    ASSERT_EQ(LoadWords(m, "English.dat"), std::nullopt);
  }

  ProgramDir dir;
  ModVokaro2 m;
  SaveState saves;
};

TEST_F(DataFiles, DictionaryIsWrittenInTheCodesWindowsWrites) {
  for (int i = 0; i < static_cast<int>(kVariants.size()); ++i) {
    m.Words(0, i) = kVariants[i][0];
    m.Words(1, i) = kVariants[i][1];
  }
  // Ten pairs give a WordCount of 9, since the heading in row 0 is not counted.
  m.WordCount = static_cast<std::int16_t>(kVariants.size() - 1);
  ASSERT_EQ(SaveDictionaryAndRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(dir.Read("English.dat"), Fixture("variants.dat"));
  // Nothing but the two files is left behind.
  EXPECT_EQ(dir.Snapshot().size(), 2u);
}

struct LoadCase {
  const char* fixture;
  Rows rows;
  const char* saved;  // the fixture a save of the dictionary must then write
};

// DataFiles is a testing::Test already, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LoadsDictionaries : public DataFiles, public testing::WithParamInterface<LoadCase> {};

// The rows are compared before the save, so a misread file is told apart from a miswritten one.
// Only variants.dat must come back byte for byte; the other fixtures are rewritten in the
// program's own form.
TEST_P(LoadsDictionaries, AndSavesThemBackAsTheFormatPrescribes) {
  LoadFixture(GetParam().fixture);
  EXPECT_EQ(DictionaryRows(m), GetParam().rows);
  ASSERT_EQ(SaveDictionaryAndRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(dir.Read("English.dat"), Fixture(GetParam().saved));
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, LoadsDictionaries,
    testing::Values(
        LoadCase{"variants.dat", kVariants, "variants.dat"},
        LoadCase{"hand_edited.dat",
                 {{"English", "日本語"},
                  {"apple", "りんご"},
                  {"  spaced  ", "前後に空白"},
                  {"ソース", "表示"},
                  {"1984", "年"},
                  {"empty", ""}},
                 "hand_edited_saved.dat"},
        // Codes a Windows program reads but writes as their IBM or JIS X 0208 equivalents.
        LoadCase{"non_canonical.dat",
                 {{"English", "日本語"}, {"nec-selected", "纊髙﨑ⅰ￢"}, {"duplicates", "∵Ⅰ￢∵"}},
                 "non_canonical_saved.dat"}),
    [](const auto& info) {
      // Test names may not hold a dot, so "hand_edited.dat" becomes "hand_edited".
      std::string name = info.param.fixture;
      return name.substr(0, name.find('.'));
    });

TEST_F(DataFiles, DictionaryWithoutAFinalLineEndLoads) {
  LoadFixture("no_final_line_end.dat");
  EXPECT_EQ(DictionaryRows(m), (Rows{{"English", "日本語"}, {"last", "最後"}}));
}

TEST_F(DataFiles, DictionaryThatFailsToLoadChangesNothing) {
  LoadFixture("variants.dat");
  const Rows before = DictionaryRows(m);
  dir.Write("English.bac", Fixture("invalid_bytes.dat"));
  // The 3 is the line of the file that cannot be decoded. The lines before it must not reach the
  // tables either.
  EXPECT_EQ(LoadWords(m, "English.bac"), (DataError{"English.bac", 3, DataProblem::BadEncoding}));
  EXPECT_EQ(DictionaryRows(m), before);

  std::string tooLong;
  for (int i = 0; i <= 21; ++i) tooLong += std::to_string(i) + ",\r\n";
  dir.Write("English.bac", tooLong);
  EXPECT_EQ(LoadWords(m, "English.bac"),
            (DataError{"English.bac", 22, DataProblem::TooManyEntries, 20}));
  EXPECT_EQ(DictionaryRows(m), before);
}

TEST_F(DataFiles, ShorterDictionaryLowersWordCountAndLeavesTheRowsAbove) {
  LoadFixture("variants.dat");
  // Row 5 lies above the WordCount of 1 that the next load sets, so this mark shows whether
  // loading words touches the records.
  m.Kiroku(2, 5) = StateYellow;
  dir.Write("English.bac", "\"factory\",\"\"\r\n\"one\",\"1\"\r\n");
  ASSERT_EQ(LoadWords(m, "English.bac"), std::nullopt);
  EXPECT_EQ(m.WordCount, 1);
  EXPECT_EQ(m.Words(0, 0), "factory");
  EXPECT_EQ(m.Words(0, 2), "and");
  EXPECT_EQ(m.Words(1, 9), "＼");
  EXPECT_EQ(m.Kiroku(2, 5), StateYellow);
}

TEST_F(DataFiles, HeaderOnlyDictionaryHoldsNoEntry) {
  dir.Write("English.dat", "\"h\",\"\"\r\n");
  ASSERT_EQ(LoadWords(m, "English.dat"), std::nullopt);
  EXPECT_EQ(m.WordCount, 0);
  ASSERT_EQ(SaveDictionaryAndRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(dir.Read("English.dat"), "\"h\",\"\"\r\n");
}

TEST_F(DataFiles, RecordsAfterARemovalCarryRowNumbers) {
  LoadFixture("variants.dat");
  for (int i = 1; i <= m.WordCount; ++i) {
    // Column 0 starts as the row number, and each row gets one state whose column and value depend
    // on the row, so that a row can be recognised after it has moved.
    m.Kiroku(0, i) = static_cast<std::int16_t>(i);
    m.Kiroku(1 + i % 4, i) = static_cast<std::int16_t>(i % 3 + 1);
  }
  m.Kiroku(1, 0) = 321;
  m.Kiroku(3, 0) = -7;
  while (m.WordCount > 4) RemoveEntry(m, 1);
  // Five removals of row 1 bring rows 6 to 9 down to 1 to 4. Old row 6 held state 1 in column 1 +
  // 6 % 4 = 3 and is written as "1,0,0,1,0": its states moved with it, but its number is the new
  // one.
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(dir.Read("Kiroku.dat"),
            "0,321,0,-7,0\r\n1,0,0,1,0\r\n2,0,0,0,2\r\n3,3,0,0,0\r\n4,0,1,0,0\r\n");
}

TEST_F(DataFiles, ResetRecordsZeroesStatesAndTotalButNotColumnZero) {
  LoadFixture("variants.dat");
  for (int i = 0; i <= 20; ++i) {
    for (int c = 0; c <= 4; ++c) m.Kiroku(c, i) = static_cast<std::int16_t>(i % 4);
  }
  m.WordCount = 2;
  ASSERT_EQ(ResetRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(dir.Read("Kiroku.dat"), "0,0,0,0,0\r\n1,0,0,0,0\r\n2,0,0,0,0\r\n");
  for (int i = 0; i <= 2; ++i) {
    EXPECT_EQ(m.Kiroku(0, i), i % 4);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(m.Kiroku(c, i), 0);
  }
  // Row 3 is above WordCount, so the reset must pass it by; its 3 is not zero and would show a
  // loop that ran too far.
  EXPECT_EQ(m.Kiroku(1, 3), 3);
}

// A save and the file it writes.
struct Save {
  const char* name;
  const char* file;
  const char* partner;  // the other file of a save of both, also left unchanged
  // Gives all saves one signature that yields just the error. SaveStartup needs no SaveState, so
  // its entry ignores that argument.
  std::function<std::optional<DataError>(ModVokaro2&, SaveState&)> run;
};

const Save kSaves[] = {
    {"SaveDictionaryAndRecords", "English.dat", "Kiroku.dat",
     [](ModVokaro2& m, SaveState& saves) { return SaveDictionaryAndRecords(m, saves).error; }},
    {"SaveRecords", "Kiroku.dat", "",
     [](ModVokaro2& m, SaveState& saves) { return SaveRecords(m, saves).error; }},
    {"ResetRecords", "Kiroku.dat", "",
     [](ModVokaro2& m, SaveState& saves) { return ResetRecords(m, saves).error; }},
    {"SaveStartup", "Kidou.dat", "", [](ModVokaro2& m, SaveState&) { return SaveStartup(m); }},
};

// What stands in the way of a save, set up in the program directory; returns the AppDir to save
// into.
struct Obstacle {
  const char* name;
  // The errno value the save must report. EFBIG also tells the test to impose the file size limit
  // itself, as setUp has nothing to prepare for it.
  int error;
  std::function<std::string(const ProgramDir&, const char* file)> setUp;
};

const Obstacle kObstacles[] = {
    {"ReadOnlyFile", EACCES,
     [](const ProgramDir& dir, const char* file) {
       dir.MakeReadOnly(file);
       return dir.Path();
     }},
    {"MissingFolder", ENOENT,
     [](const ProgramDir& dir, const char*) { return dir.Path() + "missing/"; }},
    {"FileInPlaceOfTheFolder", ENOTDIR,
     [](const ProgramDir& dir, const char*) {
       // A plain file used as a folder in a path makes the system answer ENOTDIR rather than
       // ENOENT.
       dir.Write("plain", "");
       return dir.Path() + "plain/";
     }},
    {"WriteFailsHalfWay", EFBIG, [](const ProgramDir& dir, const char*) { return dir.Path(); }},
};

class FailedSave : public testing::TestWithParam<std::tuple<Save, Obstacle>> {};

TEST_P(FailedSave, LeavesTheOldFileWholeAndTheTablesAsTheyAre) {
  const auto& [save, obstacle] = GetParam();
  ProgramDir dir;
  ModVokaro2 m;
  SaveState saves;
  m.CreateTables(10);
  m.AppDir = dir.Path();
  dir.Write("English.dat", Fixture("variants.dat"));
  ASSERT_EQ(LoadWords(m, "English.dat"), std::nullopt);
  m.Kidou[0] = 1.0;
  m.Kidou[1] = 10.0;
  m.Kidou[17] = std::string("ぱすわーど");
  // Backups, which go ahead of these saves, have tests of their own.
  saves.backedUp = true;
  for (int i = 0; i <= m.WordCount; ++i) m.Kiroku(2, i) = StateBlue;
  const std::string old = std::string("old content of ") + save.file + "\r\n";
  // Written after the load, because for SaveDictionaryAndRecords this replaces the very
  // English.dat the tables were read from.
  dir.Write(save.file, old);

  m.AppDir = obstacle.setUp(dir, save.file);
  // Taken after setUp, which may itself add a file, so that only changes made by the save count as
  // differences.
  const auto before = dir.Snapshot();
  const ModVokaro2 tables = m;
  std::optional<FileSizeLimit> limit;
  if (obstacle.error == EFBIG) {
    if (!FileSizeLimit::Possible()) GTEST_SKIP() << "no file size limit on this system";
    // The limit is held just for the call below and lifted before any check, so that it cannot
    // disturb the test's own file access.
    limit.emplace();
  }
  const std::optional<DataError> error = save.run(m, saves);
  limit.reset();

  ASSERT_EQ(error,
            (DataError{save.file, 0, DataProblem::CannotWrite, obstacle.error, save.partner}));
  // A reset backs the files up first, whatever becomes of it.
  auto after = dir.Snapshot();
  after.erase("backup");
  EXPECT_EQ(after, before);
  EXPECT_EQ(dir.Read(save.file), old);
  // Column 2 is among those a successful ResetRecords zeroes, so this also shows that a reset
  // which cannot write leaves the states in memory alone.
  for (int i = 0; i <= m.WordCount; ++i) {
    EXPECT_EQ(m.Kiroku(2, i), tables.Kiroku(2, i));
    EXPECT_EQ(m.Words(1, i), tables.Words(1, i));
  }
}

INSTANTIATE_TEST_SUITE_P(DataFiles, FailedSave,
                         testing::Combine(testing::ValuesIn(kSaves), testing::ValuesIn(kObstacles)),
                         [](const auto& info) {
                           // Joins both names, as in "SaveRecordsMissingFolder", which keeps the
                           // sixteen combinations distinct.
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

struct Message {
  int error;
  const char* text;
};

class SaveFailureMessage : public testing::TestWithParam<Message> {};

// The message has three parts separated by \r: the file, the reason, and the assurance that the
// file is unchanged.
TEST_P(SaveFailureMessage, NamesTheFileAndTheReasonInJapanese) {
  const DataError error{"Kiroku.dat", 0, DataProblem::CannotWrite, GetParam().error};
  EXPECT_EQ(Describe(error), std::string("「Kiroku.dat」に書き込めませんでした。\r") +
                                 GetParam().text + "\rファイルは変更されていません。");
}

// The first four reasons are worded without a number; the others add the errno value, and ENOEXEC,
// with no wording of its own, shows little else. The numbers expected are those of Linux.
INSTANTIATE_TEST_SUITE_P(
    DataFiles, SaveFailureMessage,
    testing::Values(
        Message{EACCES,
                "書き込みや読み込みが許可されていません（読み取り専用の可能性があります）。"},
        Message{ENOENT, "ファイルまたはフォルダーがありません。"},
        Message{ENOTDIR, "フォルダーの場所が正しくありません。"},
        Message{ENOSPC, "ディスクの空き容量が足りません。"},
        Message{EIO, "ディスクを読み書きできませんでした（システムエラー 番号 5）。"},
        Message{EBUSY, "ファイルがほかのプログラムに使われています（システムエラー 番号 16）。"},
        Message{EXDEV,
                "別のドライブにあるファイルとは置き換えられません（システムエラー 番号 18）。"},
        Message{ENOEXEC, "システムエラー（番号 8）が起きました。"}));

// A file given with an empty name, as a command line may give one, never shows as empty quotes.
TEST(DataErrorMessage, SaysInWordsThatAFileHasNoName) {
  // A file that cannot be opened for reading gets two parts only, without the closing sentence
  // about unchanged files.
  EXPECT_EQ(Describe(DataError{"", 0, DataProblem::CannotOpen, ENOENT}),
            "名前のないファイルを読み込めません。\rファイルまたはフォルダーがありません。");
}

}  // namespace
