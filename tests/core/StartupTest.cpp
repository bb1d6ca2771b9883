/*
 * Runs StartUp on program folders written for the purpose and checks its outcome, its error, the
 * data it loads and, through snapshots, what it changes on disk. The tests fix the order of a
 * start: settings, then dictionary, then the records flag, which decides the rest. Flag 0 writes
 * the settings back with 1 and leaves the records unread, 1 reads the records, and other values
 * end the start silently. Two tables of faulty folders then check which file, line and problem a
 * failed start names, and the last tests cover the message text and the folder path.
 */
#include "core/folder/Startup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/folder/DataFiles.h"
#include "core/folder/SaveState.h"
#include "core/format/DataFormat.h"
#include "tests/core/Fixture.h"
#include "tests/core/Printers.h"
#include "tests/core/SpecialFiles.h"
#include "tests/support/ProgramDir.h"

using namespace core;

namespace {

// Slot 17 holds "ぱすわーど" in Shift_JIS.
constexpr std::string_view kSettingsTail =
    ",,,,,\r\n,,,,,\"\x82\xcf\x82\xb7\x82\xed\x81\x5b\x82\xc7\"\r\n";

// Gives a whole settings file of three rows with six slots each, 0 to 17, in which the first two
// vary: Settings("1", "40000") begins with the row 1,40000,3,5,, and ends with the shared tail.
// The rows have the form in which StartUp writes them back, so the result also serves as the
// expected file after a first run.
std::string Settings(std::string_view flag, std::string_view maxWords = "20") {
  return std::string(flag) + "," + std::string(maxWords) + ",3,5,," + "\r\n" +
         std::string(kSettingsTail);
}

// variants.dat holds the header and nine entries.
constexpr int kEntries = 9;

// Row 0 carries the total, 500, in the field where the other rows carry a state, and i % 4 keeps
// those states within 0 to 3. Records(2) gives the rows 0,500,1,2,3 and 1,1,1,2,3. The count
// includes row 0, so a full file for the variants dictionary takes kEntries + 1.
std::string Records(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += std::to_string(i) + "," + std::to_string(i == 0 ? 500 : i % 4) + ",1,2,3\r\n";
  }
  return text;
}

// The first record is the header, so Dictionary(32768) holds 32767 entries, w1 to w32767.
std::string Dictionary(int records) {
  std::string text;
  for (int i = 0; i < records; ++i) text += "\"w" + std::to_string(i) + "\",\"\"\r\n";
  return text;
}

// GoogleTest makes a new fixture object for each test, so the folder and the model start fresh.
// Prepare leaves out Kiroku.dat; a test that needs records writes them itself.
class Startup : public testing::Test {
 protected:
  // Writes a program directory with the given settings and the variants dictionary.
  void Prepare(std::string_view settings) {
    dir.Write("Kidou.dat", settings);
    dir.Write("English.dat", Fixture("variants.dat"));
  }

  // Goes up to MaxWords rather than WordCount, so that rows beyond the dictionary are covered too.
  void ExpectNoRecordsRead() {
    for (int i = 0; i <= m.MaxWords; ++i) {
      for (int c = 0; c <= 4; ++c) ASSERT_EQ(m.Kiroku(c, i), 0) << c << "," << i;
    }
  }

  ProgramDir dir;
  ModVokaro2 m;
  SaveState saves;
};

TEST_F(Startup, FirstRunMarksTheSettingsAndReadsNoRecords) {
  // A hand-edited settings file: LF only, blanks around fields.
  Prepare(" 0 , 20 , 3 , 5 , , \n,,,,,\n,,,,,\"\x82\xcf\x82\xb7\x82\xed\x81\x5b\x82\xc7\"");
  // An old records file of an earlier installation is neither read nor written.
  dir.Write("Kiroku.dat", Records(kEntries + 1));
  // Taken after the old records file is written, so the comparison also shows that file unchanged.
  // Only the settings may differ: flag 1 in place of 0, and the hand-edited blanks and line ends
  // replaced by the program's own form.
  auto expected = dir.Snapshot();
  expected["Kidou.dat"] = Settings("1");

  // The folder is passed without its closing slash; the check of AppDir below shows that StartUp
  // adds it.
  const Start start = StartUp(m, dir.Path().substr(0, dir.Path().size() - 1));
  EXPECT_EQ(start.outcome, StartOutcome::Run);
  EXPECT_EQ(start.error, std::nullopt);
  EXPECT_EQ(dir.Snapshot(), expected);
  // The flag changes in memory as well as on disk, so settings written later from m.Kidou do not
  // turn the next start back into a first run.
  EXPECT_EQ(m.Kidou[kRecordsFlagSlot], KidouSlot(1.0));
  EXPECT_EQ(m.AppDir, dir.Path());
  EXPECT_EQ(m.MaxWords, 20);
  EXPECT_EQ(m.WordCount, kEntries);
  EXPECT_EQ(m.Words(0, 0), "English");
  EXPECT_EQ(m.Words(1, kEntries), "＼");
  ExpectNoRecordsRead();
}

TEST_F(Startup, FirstRunWritesNoRecordsUntilTheFirstSave) {
  Prepare(Settings("0"));
  ASSERT_EQ(StartUp(m, dir.Path()).outcome, StartOutcome::Run);
  EXPECT_FALSE(dir.Exists("Kiroku.dat"));
  ASSERT_EQ(SaveRecords(m, saves).error, std::nullopt);
  // Two rows of nine characters and a CRLF make 22 bytes: the total and the first entry, both
  // zero.
  EXPECT_EQ(dir.Read("Kiroku.dat").substr(0, 22), "0,0,0,0,0\r\n1,0,0,0,0\r\n");
}

TEST_F(Startup, LaterRunReadsTheRecordsOfTheDictionaryRowsAndWritesNothing) {
  Prepare(Settings("1"));
  // Twelve rows, numbered 0 to 11, for a dictionary that has use for rows 0 to 9.
  dir.Write("Kiroku.dat", Records(kEntries + 3));
  const auto before = dir.Snapshot();

  const Start start = StartUp(m, dir.Path());
  EXPECT_EQ(start.outcome, StartOutcome::Run);
  EXPECT_EQ(dir.Snapshot(), before);
  EXPECT_EQ(m.Kiroku(1, 0), 500);
  for (int i = 1; i <= kEntries; ++i) {
    // Column 0 is the row's own number and column c the field c places after it, so column 4 holds
    // the 3 that ends each row of Records.
    EXPECT_EQ(m.Kiroku(0, i), i);
    EXPECT_EQ(m.Kiroku(1, i), i % 4);
    EXPECT_EQ(m.Kiroku(4, i), 3);
  }
  // The records beyond the dictionary are not taken.
  EXPECT_EQ(m.Kiroku(0, kEntries + 1), 0);
}

TEST_F(Startup, RecordsMissingOrShorterThanTheDictionaryStartNew) {
  // -1 stands for no file and 0 for an empty one; 1 gives the total alone, and 4 the total with
  // entries 1 to 3.
  for (const int records : {-1, 0, 1, 4}) {
    SCOPED_TRACE(records);
    ProgramDir fresh;
    fresh.Write("Kidou.dat", Settings("1"));
    fresh.Write("English.dat", Fixture("variants.dat"));
    if (records >= 0) fresh.Write("Kiroku.dat", Records(records));
    const auto before = fresh.Snapshot();
    ModVokaro2 run;
    SaveState runSaves;
    ASSERT_EQ(StartUp(run, fresh.Path()).outcome, StartOutcome::Run);
    EXPECT_EQ(fresh.Snapshot(), before);
    const int read = std::max(records, 0);
    EXPECT_EQ(run.Kiroku(1, 0), read >= 1 ? 500 : 0);
    // Row 0 is the total and was checked above, so the loop starts at 1 even when nothing was
    // read. With 4 rows read, entries 4 to 9 have to be new.
    for (int i = std::max(read, 1); i <= kEntries; ++i) {
      for (int c = 1; c <= 4; ++c) EXPECT_EQ(run.Kiroku(c, i), StateNew);
    }
    // The next save writes every row.
    ASSERT_EQ(SaveRecords(run, runSaves).error, std::nullopt);
    // The rows that were read come back unchanged and the others are added with their number and
    // zeros: for 4 rows read, 0 to 3 are as they were and 4 to 9 are new.
    std::string expected = Records(read);
    for (int i = read; i <= kEntries; ++i) expected += std::to_string(i) + ",0,0,0,0\r\n";
    EXPECT_EQ(fresh.Read("Kiroku.dat"), expected);
  }
}

TEST_F(Startup, HeaderOnlyDictionaryReadsOnlyTheTotal) {
  dir.Write("Kidou.dat", Settings("1"));
  dir.Write("English.dat", "\"h\",\"\"\r\n");
  // The second row holds states of 9, outside 0 to 3. Were it read, the start would fail with
  // BadState, so a successful run shows that reading stops after the total.
  dir.Write("Kiroku.dat", "0,42,0,0,0\r\n1,9,9,9,9\r\n");
  ASSERT_EQ(StartUp(m, dir.Path()).outcome, StartOutcome::Run);
  EXPECT_EQ(m.WordCount, 0);
  EXPECT_EQ(m.Kiroku(1, 0), 42);
  EXPECT_EQ(m.Kiroku(1, 1), 0);
}

// A capacity of 40000 is cut to 32767, the largest signed 16-bit number. The dictionary fills it
// exactly with a header and 32767 entries; one more record fails, as DictionaryBeyondSixteenBits
// shows below.
TEST_F(Startup, CapacityBeyondSixteenBitsHoldsAllThatWordCountCanCount) {
  dir.Write("Kidou.dat", Settings("0", "40000"));
  dir.Write("English.dat", Dictionary(32768));
  ASSERT_EQ(StartUp(m, dir.Path()).outcome, StartOutcome::Run);
  EXPECT_EQ(m.MaxWords, 32767);
  EXPECT_EQ(m.WordCount, 32767);
  EXPECT_EQ(m.Words(0, 32767), "w32767");
  // The setting itself is written back as it was read.
  EXPECT_EQ(dir.Read("Kidou.dat"), Settings("1", "40000"));
}

class StartupWithFlag : public testing::TestWithParam<const char*> {};

// The flag has to equal 0 or 1 as a number, so 0.5 is not rounded and an empty slot does not pass
// for 0. The blank inside the quotes makes "1 " a text, whereas blanks around an unquoted number
// are accepted. The snapshot holds a records file, which must survive such an end untouched.
TEST_P(StartupWithFlag, OtherThanZeroOrOneEndsSilentlyWritingNothing) {
  ProgramDir dir;
  dir.Write("Kidou.dat", Settings(GetParam()));
  dir.Write("English.dat", Fixture("variants.dat"));
  dir.Write("Kiroku.dat", Records(3));
  const auto before = dir.Snapshot();
  ModVokaro2 m;
  SaveState saves;
  const Start start = StartUp(m, dir.Path());
  EXPECT_EQ(start.outcome, StartOutcome::EndSilently);
  EXPECT_EQ(start.error, std::nullopt);
  EXPECT_EQ(dir.Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupWithFlag,
                         testing::Values("2", "-1", "0.5", "\"x\"", "\"1 \"", ""));

// Other writers quote numbers; a quoted setting that reads as a number is taken as that number.
TEST_F(Startup, QuotedNumbersAreTakenAsNumbers) {
  const std::string quoted = "\"1\",\"20\",\"3\",\"0.5\",,\r\n" + std::string(kSettingsTail);
  Prepare(quoted);
  dir.Write("Kiroku.dat", Records(kEntries + 1));
  ASSERT_EQ(StartUp(m, dir.Path()).outcome, StartOutcome::Run);
  EXPECT_EQ(m.MaxWords, 20);
  // The total of 500 shows that the quoted flag was taken as 1 and the records were read; after a
  // first run it would be 0.
  EXPECT_EQ(m.Kiroku(1, 0), 500);
  // Each slot keeps its kind for the next time the settings are written.
  EXPECT_EQ(SettingsBytes(m.Kidou), quoted);
}

// The quoted "0" counts as zero, so the existing records are not read. The flag is written back as
// a plain number, without the quotes it came with, because marking replaces the whole slot.
TEST_F(Startup, QuotedZeroIsAFirstRun) {
  Prepare("\"0\",20,3,5,,\r\n" + std::string(kSettingsTail));
  dir.Write("Kiroku.dat", Records(kEntries + 1));
  ASSERT_EQ(StartUp(m, dir.Path()).outcome, StartOutcome::Run);
  EXPECT_EQ(m.Kiroku(1, 0), 0);
  EXPECT_EQ(dir.Read("Kidou.dat"), Settings("1"));
}

// A folder to start in and the error expected from it. A file that is not listed does not exist,
// which is how the cases for missing files are made.
struct StartFailure {
  const char* name;
  std::vector<std::pair<const char*, std::string>> files;
  const char* folder;  // a folder in place of a file, or nullptr
  DataError error;
};

class StartupFailure : public testing::TestWithParam<StartFailure> {};

TEST_P(StartupFailure, NamesFileLineAndProblemAndWritesNothing) {
  ProgramDir dir;
  for (const auto& [name, bytes] : GetParam().files) dir.Write(name, bytes);
  if (GetParam().folder) std::filesystem::create_directory(dir.Path() + GetParam().folder);
  // Taken after the files and the folder are in place. Several cases have flag 0 and a faulty
  // dictionary, so an unchanged snapshot also shows that the settings are marked only once the
  // dictionary has been read.
  const auto before = dir.Snapshot();
  ModVokaro2 m;
  SaveState saves;
  const Start start = StartUp(m, dir.Path());
  EXPECT_EQ(start.outcome, StartOutcome::Fail);
  EXPECT_EQ(start.error, GetParam().error);
  EXPECT_EQ(dir.Snapshot(), before);
}

const std::string kVariants = Fixture("variants.dat");
const std::string kRecords = Records(kEntries + 1);

std::string RecordsWithRow(int row, std::string_view line) {
  std::string text;
  for (int i = 0; i <= kEntries; ++i) {
    text += i == row ? std::string(line) + "\r\n" : std::to_string(i) + ",0,0,0,0\r\n";
  }
  return text;
}

DataError At(const char* file, int line, DataProblem problem, int detail = 0) {
  return {file, line, problem, detail};
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StartupFailure,
    testing::Values(
        StartFailure{"SettingsMissing",
                     {{"English.dat", kVariants}},
                     nullptr,
                     At("Kidou.dat", 0, DataProblem::CannotOpen, ENOENT)},
        StartFailure{"SettingsUnreadable",
                     {{"English.dat", kVariants}},
                     "Kidou.dat",
                     At("Kidou.dat", 0, DataProblem::NotRegularFile)},
        StartFailure{"DictionaryMissing",
                     {{"Kidou.dat", Settings("0")}},
                     nullptr,
                     At("English.dat", 0, DataProblem::CannotOpen, ENOENT)},
        StartFailure{"RecordsUnreadable",
                     {{"Kidou.dat", Settings("1")}, {"English.dat", kVariants}},
                     "Kiroku.dat",
                     At("Kiroku.dat", 0, DataProblem::NotRegularFile)},
        StartFailure{"SeventeenSettings",
                     {{"Kidou.dat", "1,20,3,5,,\r\n,,,,,\r\n,,,,\r\n"}, {"English.dat", kVariants}},
                     nullptr,
                     At("Kidou.dat", 3, DataProblem::TooFewSettings)},
        StartFailure{"MaxWordsNotWhole",
                     {{"Kidou.dat", Settings("1", "2.5")}, {"English.dat", kVariants}},
                     nullptr,
                     At("Kidou.dat", 1, DataProblem::MaxWordsNotWhole)},
        StartFailure{"MaxWordsNegative",
                     {{"Kidou.dat", Settings("0", "-5")}, {"English.dat", kVariants}},
                     nullptr,
                     At("Kidou.dat", 1, DataProblem::MaxWordsNotWhole)},
        // A number beyond a double must not read as 0: RecordsFlag 0 would zero every record.
        StartFailure{"RecordsFlagOverflows",
                     {{"Kidou.dat", Settings("1e999")},
                      {"English.dat", kVariants},
                      {"Kiroku.dat", kRecords}},
                     nullptr,
                     At("Kidou.dat", 1, DataProblem::NumberOutOfRange)},
        StartFailure{"RecordsFlagUnderflows",
                     {{"Kidou.dat", Settings("1e-400")},
                      {"English.dat", kVariants},
                      {"Kiroku.dat", kRecords}},
                     nullptr,
                     At("Kidou.dat", 1, DataProblem::NumberOutOfRange)},
        StartFailure{"MaxWordsOverflows",
                     {{"Kidou.dat", Settings("1", "1e999")}, {"English.dat", kVariants}},
                     nullptr,
                     At("Kidou.dat", 1, DataProblem::NumberOutOfRange)},
        StartFailure{
            "PlaceholderOverflows",
            {{"Kidou.dat", "0,20,3,5,,\r\n,,-1e999,,,\r\n,,,,,\r\n"}, {"English.dat", kVariants}},
            nullptr,
            At("Kidou.dat", 2, DataProblem::NumberOutOfRange)},
        StartFailure{"YellowFilterNotANumber",
                     {{"Kidou.dat", "0,20,\"x\",5,,\r\n" + std::string(kSettingsTail)},
                      {"English.dat", kVariants}},
                     nullptr,
                     At("Kidou.dat", 1, DataProblem::FilterNotNumber, 2)},
        StartFailure{"BlueFilterNotANumber",
                     {{"Kidou.dat", "0,20,3,,,\r\n" + std::string(kSettingsTail)},
                      {"English.dat", kVariants}},
                     nullptr,
                     At("Kidou.dat", 1, DataProblem::FilterNotNumber, 3)},
        StartFailure{"DictionaryBeyondMaxWords",
                     {{"Kidou.dat", Settings("0", "5")}, {"English.dat", kVariants}},
                     nullptr,
                     At("English.dat", 7, DataProblem::TooManyEntries, 5)},
        StartFailure{"DictionaryBeyondSixteenBits",
                     {{"Kidou.dat", Settings("0", "40000")}, {"English.dat", Dictionary(32769)}},
                     nullptr,
                     At("English.dat", 32769, DataProblem::TooManyEntries, 32767)},
        StartFailure{"DictionaryWithoutAnyRecord",
                     {{"Kidou.dat", Settings("0")}, {"English.dat", "\r\n"}},
                     nullptr,
                     At("English.dat", 0, DataProblem::NoRecord)},
        StartFailure{"DictionaryBadBytes",
                     {{"Kidou.dat", Settings("0")}, {"English.dat", Fixture("invalid_bytes.dat")}},
                     nullptr,
                     At("English.dat", 3, DataProblem::BadEncoding)},
        StartFailure{"StateOutOfRange",
                     {{"Kidou.dat", Settings("1")},
                      {"English.dat", kVariants},
                      {"Kiroku.dat", RecordsWithRow(4, "4,0,0,7,0")}},
                     nullptr,
                     At("Kiroku.dat", 5, DataProblem::BadState, 7)},
        StartFailure{"TotalBeyondSixteenBits",
                     {{"Kidou.dat", Settings("1")},
                      {"English.dat", kVariants},
                      {"Kiroku.dat", RecordsWithRow(0, "0,40000,0,0,0")}},
                     nullptr,
                     At("Kiroku.dat", 1, DataProblem::OutOf16Bits)},
        StartFailure{"RecordNotANumber",
                     {{"Kidou.dat", Settings("1")},
                      {"English.dat", kVariants},
                      {"Kiroku.dat", RecordsWithRow(9, "9,0,x,0,0")}},
                     nullptr,
                     At("Kiroku.dat", 10, DataProblem::NotWholeNumber)},
        // With two faulty files, the one read first is named.
        StartFailure{"SettingsAreReadBeforeTheDictionary",
                     {{"Kidou.dat", "1,20,3,5,,\r\n"}},
                     nullptr,
                     At("Kidou.dat", 2, DataProblem::TooFewSettings)},
        StartFailure{"DictionaryIsReadBeforeTheRecords",
                     {{"Kidou.dat", Settings("1")},
                      {"English.dat", Fixture("invalid_bytes.dat")},
                      {"Kiroku.dat", "x"}},
                     nullptr,
                     At("English.dat", 3, DataProblem::BadEncoding)},
        StartFailure{"DictionaryIsReadBeforeTheFlagIsTested",
                     {{"Kidou.dat", Settings("2")}},
                     nullptr,
                     At("English.dat", 0, DataProblem::CannotOpen, ENOENT)}),
    [](const auto& info) { return std::string(info.param.name); });

// Only regular files are data files: a device or a pipe in a file's place is refused at once,
// without reading it or waiting for it.
struct NotAFile {
  const char* name;
  const char* file;
  std::function<void(const std::string& path)> make;
  DataProblem problem;
};

class StartupOnNotAFile : public testing::TestWithParam<NotAFile> {};

TEST_P(StartupOnNotAFile, FailsNamingTheFile) {
  ProgramDir dir;
  // Flag 1 makes StartUp go on to the records; with 0 it would leave Kiroku.dat unread and a case
  // that replaces it would not fail.
  dir.Write("Kidou.dat", Settings("1"));
  dir.Write("English.dat", Fixture("variants.dat"));
  dir.Write("Kiroku.dat", kRecords);
  // The regular file is removed first, because a link or a pipe cannot be created under a name
  // that is taken.
  std::filesystem::remove(dir.Path() + GetParam().file);
  GetParam().make(dir.Path() + GetParam().file);
  ModVokaro2 m;
  SaveState saves;
  const Start start = StartUp(m, dir.Path());
  EXPECT_EQ(start.outcome, StartOutcome::Fail);
  // The detail stays 0: the refusal comes from the kind or size of the file and not from a failed
  // system call, so there is no errno to report.
  EXPECT_EQ(start.error, At(GetParam().file, 0, GetParam().problem));
}

std::vector<NotAFile> NotAFiles() {
  std::vector<NotAFile> cases;
  for (const SpecialFile& special : SpecialFiles()) {
    cases.push_back({special.name, special.file, special.make, DataProblem::NotRegularFile});
  }
  // The ceiling is 256 MiB, or 268435456 bytes, and the file is one byte longer.
  cases.push_back({"BeyondTheSizeCeiling", "Kiroku.dat",
                   [](const std::string& path) {
                     // resize_file needs an existing file, so an empty one is made first. Growing
                     // it writes no data, which keeps the case quick and, where the file system
                     // supports sparse files, takes almost no disk space.
                     std::ofstream(path).close();
                     std::filesystem::resize_file(path, (std::uintmax_t{256} << 20) + 1);
                   },
                   DataProblem::TooLarge});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupOnNotAFile, testing::ValuesIn(NotAFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings and the dictionary are both valid, so the start gets as far as writing the flag.
// Failing there, rather than running on, keeps a folder that cannot be marked from being treated
// as a first run at each start, with its records ignored.
TEST_F(Startup, FirstRunThatCannotMarkTheSettingsFailsWritingNothing) {
  Prepare(Settings("0"));
  dir.MakeReadOnly("Kidou.dat");
  const auto before = dir.Snapshot();
  const Start start = StartUp(m, dir.Path());
  EXPECT_EQ(start.outcome, StartOutcome::Fail);
  EXPECT_EQ(start.error, At("Kidou.dat", 0, DataProblem::CannotWrite, EACCES));
  EXPECT_EQ(dir.Snapshot(), before);
}

// The first sentence names the file, and a carriage return sets off the problem. A line number
// appears when the line is not 0, as the last case shows, and there the text is chosen by the
// errno value in the detail.
TEST(StartupMessage, NamesTheFileTheLineAndTheProblemInJapanese) {
  EXPECT_EQ(
      Describe(At("Kiroku.dat", 5, DataProblem::BadState, 7)),
      "「Kiroku.dat」を読み込めません。\r5 行目：習得度の値 7 が 0 から 3 の範囲にありません。");
  EXPECT_EQ(Describe(At("Kidou.dat", 1, DataProblem::MaxWordsNotWhole)),
            "「Kidou.dat」を読み込めません。\r1 "
            "行目：最大登録可能単語数(1)が0以上の整数ではありません。");
  EXPECT_EQ(Describe(At("English.dat", 0, DataProblem::CannotOpen, ENOENT)),
            "「English.dat」を読み込めません。\rファイルまたはフォルダーがありません。");
}

// File names are appended directly to this path, so a missing slash would join them to the
// folder's name. The root is already a slash and must not become two.
TEST(AppDir, EndsInExactlyOneSlash) {
  EXPECT_EQ(MakeAppDir("/opt/ProVokaro2"), "/opt/ProVokaro2/");
  EXPECT_EQ(MakeAppDir("/opt/ProVokaro2/"), "/opt/ProVokaro2/");
  EXPECT_EQ(MakeAppDir("/"), "/");
}

}  // namespace
