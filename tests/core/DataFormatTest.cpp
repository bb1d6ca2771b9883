/*
 * Checks the readers and writers of three text formats: settings kept in slots, a dictionary of
 * word pairs, and records of five 16-bit numbers. A reader takes the whole text, a file name that
 * comes back in its errors, and the slots or table to fill; it returns nullopt on success or a
 * DataError with file, line, problem and detail. A writer turns the slots or table back into
 * bytes. Refusals run as tables of cases through one parameterized body for each format, and their
 * line numbers count blank lines too.
 */
#include "core/format/DataFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/Printers.h"

using namespace core;

namespace {

using Slots = std::array<KidouSlot, kKidouSlots>;

// All three kinds, a negative and a fraction, an empty text beside an empty slot, and in slot 17 a
// Shift_JIS text ending in 表, whose trail byte is a backslash.
constexpr std::string_view kSettings =
    "0,1000,3,5,\"text\",\r\n"
    "-2,1.5,,\"\",0,7\r\n"
    ",,,,,\"\x82\xcf\x82\xb7\x82\xed\x81\x5b\x82\xc7\x95\x5c\"\r\n";

// Slots are filled line by line, six to a line: the field f of line l, both counted from 0, lands
// in slot 6 * l + f. So -2, the first field of the second line, is slot 6, and the last field of
// the third is slot 17.
TEST(Settings, EachSlotKeepsItsKindAndIsWrittenBackByteForByte) {
  Slots slots;
  ASSERT_EQ(ParseSettings(kSettings, "Kidou.dat", slots), std::nullopt);
  EXPECT_EQ(slots[0], KidouSlot(0.0));
  EXPECT_EQ(slots[1], KidouSlot(1000.0));
  EXPECT_EQ(slots[4], KidouSlot(std::string("text")));
  // Nothing after the last comma gives an empty slot, whereas the quoted empty text of slot 9 is a
  // string of length 0. The two must stay distinct, or writing back would turn one into the other.
  EXPECT_EQ(slots[5], KidouSlot());
  EXPECT_EQ(slots[6], KidouSlot(-2.0));
  EXPECT_EQ(slots[7], KidouSlot(1.5));
  EXPECT_EQ(slots[8], KidouSlot());
  EXPECT_EQ(slots[9], KidouSlot(std::string()));
  EXPECT_EQ(slots[17], KidouSlot(std::string("ぱすわーど表")));
  EXPECT_EQ(SettingsBytes(slots), kSettings);
}

TEST(Settings, HandEditedFileIsWrittenBackInTheCanonicalForm) {
  Slots slots;
  // Blanks around unquoted fields are dropped, so the sixth field of the first line becomes an
  // empty slot. The blank line is skipped, 1e5 is read as a number, and unquoted abc is taken as
  // text. Writing then adds the quotes, spells out 100000 and ends each line with CR LF, the last
  // one too.
  ASSERT_EQ(ParseSettings(" 1 , 1e5 ,3,5,abc, \n\n,,,,,\n,,,,,0.0001", "Kidou.dat", slots),
            std::nullopt);
  EXPECT_EQ(SettingsBytes(slots), "1,100000,3,5,\"abc\",\r\n,,,,,\r\n,,,,,0.0001\r\n");
}

struct NumberCase {
  double value;
  const char* written;
};

class NumbersArePlainDecimals : public testing::TestWithParam<NumberCase> {};

// The shortest form would give 1e+06 or 1e-04, which the format does not allow.
TEST_P(NumbersArePlainDecimals, NeverWithAnExponent) {
  EXPECT_EQ(FormatNumber(GetParam().value), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Settings, NumbersArePlainDecimals,
                         testing::Values(NumberCase{0, "0"}, NumberCase{32767, "32767"},
                                         NumberCase{100000, "100000"}, NumberCase{1e6, "1000000"},
                                         NumberCase{1e20, "100000000000000000000"},
                                         NumberCase{-2.5, "-2.5"}, NumberCase{0.0001, "0.0001"},
                                         NumberCase{0.1, "0.1"}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in a name, so
                           // the signs are spelled out: -2.5 becomes Minus2Point5.
                           std::string name;
                           for (const char c : std::string(info.param.written)) {
                             name += c == '-'   ? std::string("Minus")
                                     : c == '.' ? std::string("Point")
                                                : std::string(1, c);
                           }
                           return name;
                         });

struct SettingsFailure {
  const char* name;
  std::string_view text;
  DataError error;
};

class RefusesSettings : public testing::TestWithParam<SettingsFailure> {};

TEST_P(RefusesSettings, NamingFileAndLineAndChangingNoSlot) {
  Slots slots;
  // In many of the cases the first line is sound and leaves slot 4 empty. A parser that stored
  // fields as it went would clear this text before it met the error on a later line, so the check
  // below demands that nothing is stored until the whole file is accepted.
  slots[4] = std::string("kept");
  EXPECT_EQ(ParseSettings(GetParam().text, "Kidou.dat", slots), GetParam().error);
  EXPECT_EQ(slots[4], KidouSlot(std::string("kept")));
}

// What detail holds depends on the problem: for FieldCount it is the number of fields wanted, 6,
// and for FilterNotNumber the slot at fault, 2 or 3. The other problems here leave it 0.
DataError KidouAt(int line, DataProblem problem, int detail = 0) {
  return {"Kidou.dat", line, problem, detail};
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RefusesSettings,
    testing::Values(SettingsFailure{"Empty", "", KidouAt(1, DataProblem::TooFewSettings)},
                    SettingsFailure{"TwoRecords", "0,10,3,5,,\r\n,,,,,\r\n",
                                    KidouAt(3, DataProblem::TooFewSettings)},
                    SettingsFailure{"FiveFields", "0,10,3,5,,\r\n,,,,\r\n,,,,,\r\n",
                                    KidouAt(2, DataProblem::TooFewSettings)},
                    SettingsFailure{"SevenFields", "0,10,3,5,,\r\n,,,,,\r\n,,,,,,\r\n",
                                    KidouAt(3, DataProblem::FieldCount, 6)},
                    SettingsFailure{"MaxWordsNegative", "\r\n0,-1,3,5,,\r\n,,,,,\r\n,,,,,\r\n",
                                    KidouAt(2, DataProblem::MaxWordsNotWhole)},
                    SettingsFailure{"MaxWordsFraction", "0,1.5,3,5,,\r\n,,,,,\r\n,,,,,\r\n",
                                    KidouAt(1, DataProblem::MaxWordsNotWhole)},
                    SettingsFailure{"MaxWordsText", "0,\"hundred\",3,5,,\r\n,,,,,\r\n,,,,,\r\n",
                                    KidouAt(1, DataProblem::MaxWordsNotWhole)},
                    SettingsFailure{"MaxWordsEmpty", "0,,3,5,,\r\n,,,,,\r\n,,,,,\r\n",
                                    KidouAt(1, DataProblem::MaxWordsNotWhole)},
                    SettingsFailure{"YellowFilterText", "0,10,abc,5,,\r\n,,,,,\r\n,,,,,\r\n",
                                    KidouAt(1, DataProblem::FilterNotNumber, 2)},
                    SettingsFailure{"BlueFilterEmpty", "0,10,3,,,\r\n,,,,,\r\n,,,,,\r\n",
                                    KidouAt(1, DataProblem::FilterNotNumber, 3)},
                    SettingsFailure{"BadEncoding", "0,10,3,5,,\r\n,,,,,\"\x81\x20\"\r\n,,,,,\r\n",
                                    KidouAt(2, DataProblem::BadEncoding)},
                    SettingsFailure{"UnclosedQuote", "0,10,3,5,,\r\n,,,,,\r\n,,,,,\"x\r\n",
                                    KidouAt(3, DataProblem::UnclosedQuote)}),
    [](const auto& info) { return std::string(info.param.name); });

// The first `count` rows of the table.
std::vector<WordRow> Rows(const Table<std::string, 2>& words, int count) {
  std::vector<WordRow> rows;
  // Table takes the column first and the row second, here and in the tests below.
  for (int i = 0; i < count; ++i) rows.push_back({words(0, i), words(1, i)});
  return rows;
}

TEST(Dictionary, ReadsEveryRecordTheHeaderFirstAndLeavesTheRowsBeyond) {
  Table<std::string, 2> words(4);
  // Row 2 is the first one after the two records in the text, so it must survive the reading.
  words(1, 2) = "kept";
  int rowsRead = 0;
  ASSERT_EQ(ParseDictionary("\"h\",\"\"\r\n\"a\",\"b, c\"\r\n", "English.dat", words, rowsRead),
            std::nullopt);
  // The header is included in this count, unlike the entry count that DictionaryBytes takes.
  EXPECT_EQ(rowsRead, 2);
  EXPECT_EQ(Rows(words, 3), (std::vector<WordRow>{{"h", ""}, {"a", "b, c"}, {"", "kept"}}));
}

// Each text encoded in its place between the quotes, after ASCII, after a kanji whose trail byte is
// a backslash and at the end of the file; a text the file cannot carry gives no bytes at all.
TEST(Dictionary, IsWrittenInCodePage932OrNotAtAll) {
  Table<std::string, 2> words(4);
  words(0, 0) = "h";
  words(0, 1) = "table";
  words(1, 1) = "表 ～";
  words(0, 2) = "ソ";
  words(1, 2) = "x";
  // The 2 counts entries without the header, so rows 0 to 2 are written, three records in all.
  EXPECT_EQ(DictionaryBytes(words, 2),
            "\"h\",\"\"\r\n\"table\",\"\x95\x5c \x81\x60\"\r\n\"\x83\x5c\",\"x\"\r\n");
  // The x before the emoji and the rows above could all be encoded, yet one character that cannot
  // be is enough to refuse the whole file.
  words(1, 2) = "x😀";
  EXPECT_EQ(DictionaryBytes(words, 2), std::nullopt);
}

struct DictionaryFailure {
  const char* name;
  std::string_view text;
  int maxRows;
  DataError error;
};

class RefusesDictionary : public testing::TestWithParam<DictionaryFailure> {};

TEST_P(RefusesDictionary, NamingFileAndLineAndChangingNoRow) {
  Table<std::string, 2> words(GetParam().maxRows);
  // Several cases start with a sound header record, which would replace this text if rows were
  // stored before the whole file was accepted. The -1 in rowsRead shows likewise that the count is
  // left untouched on failure.
  words(0, 0) = "kept";
  int rowsRead = -1;
  EXPECT_EQ(ParseDictionary(GetParam().text, "English.bac", words, rowsRead), GetParam().error);
  EXPECT_EQ(Rows(words, 2), (std::vector<WordRow>{{"kept", ""}, {"", ""}}));
  EXPECT_EQ(rowsRead, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Dictionary, RefusesDictionary,
    testing::Values(
        DictionaryFailure{"NoRecordAtAll", "", 10, {"English.bac", 0, DataProblem::NoRecord}},
        DictionaryFailure{
            "OnlyBlankLines", "\r\n  \r\n", 10, {"English.bac", 0, DataProblem::NoRecord}},
        DictionaryFailure{"ThreeFields",
                          "\"h\",\"\"\r\n\"a\",\"b\",\"c\"\r\n",
                          10,
                          {"English.bac", 2, DataProblem::FieldCount, 2}},
        DictionaryFailure{"OneField",
                          "\"h\",\"\"\r\n\r\n\"a\"\r\n",
                          10,
                          {"English.bac", 3, DataProblem::FieldCount, 2}},
        // Room for the header and two entries: the third entry is the first too many.
        DictionaryFailure{"BeyondCapacity",
                          "h,\r\na,\r\n\r\nb,\r\nc,\r\nd,\r\n",
                          3,
                          {"English.bac", 5, DataProblem::TooManyEntries, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit of 3 rows leaves the fourth record unread, so row 3 keeps its 0. Row 0 may hold values
// such as -5 and 9, which are refused as states in later rows.
TEST(Records, ReadsRowsByPositionAndIgnoresTheRest) {
  Table<std::int16_t, 5> kiroku(4);
  int rowsRead = 0;
  // The first field is only carried into column 0, never used to place a record.
  ASSERT_EQ(ParseRecords("0,-32768,32767,-5,9\r\n7,3,2,1,0\r\n1,0,0,0,0\r\n1,9,9,9,9\r\n",
                         "Kiroku.dat", 3, kiroku, rowsRead),
            std::nullopt);
  EXPECT_EQ(rowsRead, 3);
  const std::int16_t expected[3][5] = {{0, -32768, 32767, -5, 9}, {7, 3, 2, 1, 0}, {1, 0, 0, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(kiroku(c, i), expected[i][c]) << c << "," << i;
  }
  EXPECT_EQ(kiroku(1, 3), 0);
}

TEST(Records, ShorterFileLeavesTheOtherRowsAlone) {
  Table<std::int16_t, 5> kiroku(3);
  // The text has only two records, so this state in row 2 must still be there afterwards. The 4 in
  // row 0 is accepted because the range of states does not apply to that row.
  kiroku(1, 2) = StateBlue;
  int rowsRead = 0;
  ASSERT_EQ(ParseRecords("0,4,0,0,0\n1,1,1,1,1", "Kiroku.dat", 3, kiroku, rowsRead), std::nullopt);
  EXPECT_EQ(rowsRead, 2);
  EXPECT_EQ(kiroku(1, 0), 4);
  EXPECT_EQ(kiroku(1, 2), StateBlue);
}

struct RecordsFailure {
  const char* name;
  std::string_view text;
  DataError error;
};

class RefusesRecords : public testing::TestWithParam<RecordsFailure> {};

// Only the error is checked here; unlike the settings and dictionary tests, this one says nothing
// about the table after a refusal.
TEST_P(RefusesRecords, NamingTheLine) {
  Table<std::int16_t, 5> kiroku(3);
  int rowsRead = 0;
  EXPECT_EQ(ParseRecords(GetParam().text, "Kiroku.dat", 3, kiroku, rowsRead), GetParam().error);
}

// For BadState the detail is the value refused, for FieldCount the 5 fields wanted.
DataError KirokuAt(int line, DataProblem problem, int detail = 0) {
  return {"Kiroku.dat", line, problem, detail};
}

// A number must be written in plain digits: 1e3 is refused although its value is whole, and so is
// a quoted 1. A whole number too long for any integer type still counts as OutOf16Bits, not as
// NotWholeNumber.
INSTANTIATE_TEST_SUITE_P(
    Records, RefusesRecords,
    testing::Values(
        RecordsFailure{"StateAboveBlue", "0,0,0,0,0\r\n1,0,0,0,0\r\n2,0,4,0,0\r\n",
                       KirokuAt(3, DataProblem::BadState, 4)},
        RecordsFailure{"NegativeState", "0,0,0,0,0\r\n1,0,0,0,-1\r\n",
                       KirokuAt(2, DataProblem::BadState, -1)},
        RecordsFailure{"TotalBeyond16Bits", "0,32768,0,0,0\r\n",
                       KirokuAt(1, DataProblem::OutOf16Bits)},
        RecordsFailure{"BelowInt16", "0,0,0,0,-32769\r\n", KirokuAt(1, DataProblem::OutOf16Bits)},
        RecordsFailure{"BeyondLong", "0,0,0,0,99999999999999999999999\r\n",
                       KirokuAt(1, DataProblem::OutOf16Bits)},
        RecordsFailure{"Fraction", "0,1.5,0,0,0\r\n", KirokuAt(1, DataProblem::NotWholeNumber)},
        RecordsFailure{"Exponent", "0,1e3,0,0,0\r\n", KirokuAt(1, DataProblem::NotWholeNumber)},
        RecordsFailure{"EmptyField", "0,,0,0,0\r\n", KirokuAt(1, DataProblem::NotWholeNumber)},
        RecordsFailure{"QuotedNumber", "0,\"1\",0,0,0\r\n",
                       KirokuAt(1, DataProblem::NotWholeNumber)},
        RecordsFailure{"FourFields", "\r\n0,0,0,0\r\n", KirokuAt(2, DataProblem::FieldCount, 5)},
        RecordsFailure{"StrayQuote", "0,0,0,0,0\r\n1,0,0\",0,0\r\n",
                       KirokuAt(2, DataProblem::StrayQuote)}),
    [](const auto& info) { return std::string(info.param.name); });

// Column 0 of row 1 holds 9, yet its record starts with 1, the row number. The count of 2 leaves
// out row 0, so rows 0 to 2 are written and the state set in row 3 is not.
TEST(Records, AreWrittenWithRowNumbersNotColumnZero) {
  Table<std::int16_t, 5> kiroku(4);
  kiroku(0, 1) = 9;
  kiroku(1, 0) = 1234;
  kiroku(1, 1) = 3;
  kiroku(2, 2) = 2;
  kiroku(4, 3) = 1;
  EXPECT_EQ(RecordsBytes(kiroku, 2), "0,1234,0,0,0\r\n1,3,0,0,0\r\n2,0,2,0,0\r\n");
}

}  // namespace
