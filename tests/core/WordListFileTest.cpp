/*
 * Tests word lists in both directions: bytes parsed into rows and refusals, and a dictionary
 * written out as TSV or CSV. One table of cases drives ParseListFile, and a second the Japanese
 * text of each refusal. The export tests fill a small dictionary, overwrite some cells and compare
 * the bytes of ListFileBytes exactly. The round trip joins the two ends, going through
 * WriteListFile, ReadListFile, PlanImport and CarryOutImport in that order.
 */
#include "core/wordlist/WordListFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/folder/DataFiles.h"
#include "core/folder/SaveState.h"
#include "core/text/Cp932.h"
#include "core/wordlist/Import.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"

using namespace core;

namespace {

// The result is dereferenced unchecked, so the argument may hold only characters that code page
// 932 has.
std::string Sjis(std::string_view utf8) { return *EncodeCp932(utf8).text; }

// U+FEFF in UTF-8. The reader has to drop it, or the first word of a marked list would be the mark
// and "apple" together.
const std::string kBom = "\xEF\xBB\xBF";

// The text in UTF-16 with its byte-order mark, written out unit by unit.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  // The mark is U+FEFF in the byte order of the units after it, which is how a reader tells the
  // two orders apart.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  // Goes by code units, not characters: a surrogate pair is written as two units, and a lone
  // surrogate, which the Utf16LoneSurrogate case needs, passes through unchecked.
  for (const char16_t unit : text) {
    // For り, U+308A, high is 30 and low is 8A, so the little-endian bytes are 8A 30.
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

struct ListCase {
  const char* name;
  // A std::string and not a pointer, because one case holds a NUL byte, which would end a C string
  // early.
  std::string bytes;
  std::vector<ListRow> rows;
  // Each refusal has the line, the problem and, for Unstorable, the character itself or a Japanese
  // name for one that cannot be seen, such as 改行 or タブ. Unreadable refuses the whole file: the
  // rows before the bad line are not given, nor are other refusals.
  std::vector<ListRefusal> refusals;
};

// Test names carry the case's name; the default would print its raw bytes.
void PrintTo(const ListCase& list, std::ostream* out) { *out << list.name; }

class ReadsLists : public testing::TestWithParam<ListCase> {};

// Both lists are compared whole, so a row that vanishes without a refusal fails, and so does a
// refused row that is also given.
TEST_P(ReadsLists, IntoRowsAndRefusalsByLine) {
  const ListContent list = ParseListFile(GetParam().bytes);
  EXPECT_EQ(list.rows, GetParam().rows);
  EXPECT_EQ(list.refusals, GetParam().refusals);
}

using P = ListProblem;

std::vector<ListCase> ListCases() {
  // The encoding cases share these rows: encoding, mark and line ends may differ, but the result
  // may not.
  const std::vector<ListRow> fruit = {{1, "apple", "りんご"}, {2, "banana", "バナナ"}};
  return {
      // Encodings and line ends.
      {"Utf8CommasLf", "apple,りんご\nbanana,バナナ\n", fruit, {}},
      {"Utf8WithByteOrderMarkCrLf", kBom + "apple,りんご\r\nbanana,バナナ\r\n", fruit, {}},
      {"CodePage932CrLf", Sjis("apple,りんご\r\nbanana,バナナ\r\n"), fruit, {}},
      // 5C is the trail byte of ソ and 表, and must not be taken for anything of its own.
      {"CodePage932TrailByte5C",
       Sjis("sauce\tソース\r\ntable\t表\r\n"),
       {{1, "sauce", "ソース"}, {2, "table", "表"}},
       {}},
      {"CodePage932NecSelectedIbmExtension", "\"ext\",\"\xED\x40\"\r\n", {{1, "ext", "纊"}}, {}},
      {"LastLineWithoutLineEnd", "apple,りんご\nbanana,バナナ", fruit, {}},
      // A lone CR ends a line, as in lists from old Macintosh programs; CR LF stays one line end.
      {"CodePage932CrOnly", Sjis("apple,りんご\rbanana,バナナ\r"), fruit, {}},
      {"CrOnlyAndCrLfMixed",
       "apple,りんご\r\r\nbanana,バナナ\r\ncherry,桜桃",
       {{1, "apple", "りんご"}, {3, "banana", "バナナ"}, {4, "cherry", "桜桃"}},
       {}},
      {"CrOnlyCountsTheLinesInsideQuotes",
       "apple,\"りんご\r林檎\"\r\"bat\"s,x\rbanana,\x80\r",
       {},
       {{4, P::Unreadable}}},
      {"CrOnlyCountsTheLinesOfRefusedRows",
       "apple,\"りんご\r林檎\"\r\"bat\"s,x\rbanana,バナナ\r",
       {{4, "banana", "バナナ"}},
       {{1, P::Unstorable, "改行"}, {3, P::TextAfterQuote}}},
      {"Utf8WaveDashTakesTheStoredForm", "wave,波〜\n", {{1, "wave", "波～"}}, {}},
      {"NeitherEncodingReadsTheFile", "apple,りんご\nbanana,\x80\n", {}, {{2, P::Unreadable}}},
      {"ByteOrderMarkBeforeCodePage932", kBom + Sjis("apple,りんご\n"), {}, {{1, P::Unreadable}}},
      // A spreadsheet's "Unicode text": UTF-16 led by its byte-order mark, tab-separated.
      {"Utf16LittleEndian", Utf16(u"apple\tりんご\r\nbanana\tバナナ\r\n", false), fruit, {}},
      {"Utf16BigEndian", Utf16(u"apple\tりんご\r\nbanana\tバナナ\r\n", true), fruit, {}},
      {"Utf16TakesTheStoredForm", Utf16(u"wave\t波〜\n", false), {{1, "wave", "波～"}}, {}},
      {"Utf16CharacterOutsideCodePage932",
       Utf16(u"apple\tりんご\ncafe\tcafé\n", false),
       {{1, "apple", "りんご"}},
       {{2, P::Unstorable, "é"}}},
      {"Utf16SurrogatePairIsOneCharacter",
       Utf16(u"smile\t😀\n", true),
       {},
       {{1, P::Unstorable, "😀"}}},
      {"Utf16LoneSurrogate",
       Utf16(u"apple\tりんご\n\xD83Dx\ty\n", false),
       {},
       {{2, P::Unreadable}}},
      {"Utf16OddByteAtTheEnd", Utf16(u"apple\tりんご\n", false) + "a", {}, {{2, P::Unreadable}}},

      // Separators and quotes.
      {"TabsKeepCommasInMeanings",
       "cherry\tさくらんぼ, 桜桃\napple\tりんご\n",
       {{1, "cherry", "さくらんぼ, 桜桃"}, {2, "apple", "りんご"}},
       {}},
      {"SeparatorIsWhicheverComesFirst",
       "apple\nbanana\tバナナ, 芭蕉\n",
       {{2, "banana", "バナナ, 芭蕉"}},
       {{1, P::NoMeaning}}},
      {"QuotedFieldsHoldCommas",
       "\"cherry\",\"さくらんぼ, 桜桃\"\n\"ice cream\", \"アイス\" \n",
       {{1, "cherry", "さくらんぼ, 桜桃"}, {2, "ice cream", "アイス"}},
       {}},
      {"QuotedFieldsInTabSeparatedLists", "\"apple\"\t\"りんご\"\n", {{1, "apple", "りんご"}}, {}},
      {"BlanksAroundUnquotedFieldsAreDropped",
       " apple ,\tりんご \r\n\" keep \",x\n",
       {{1, "apple", "りんご"}, {2, " keep ", "x"}},
       {}},
      {"DoubledQuoteIsAQuoteTheFilesCannotCarry",
       "say,\"\"\"言う\"\"\"\nyes,はい\n",
       {{2, "yes", "はい"}},
       {{1, P::Unstorable, "\""}}},
      {"QuoteInsideAnUnquotedField", "say,言\"う\n", {}, {{1, P::Unstorable, "\""}}},
      {"LineEndInsideQuotesCountsTheLines",
       "apple,\"りんご\n林檎\"\nbanana,バナナ\n",
       {{3, "banana", "バナナ"}},
       {{1, P::Unstorable, "改行"}}},
      {"UnclosedQuoteTakesTheRest",
       "apple,りんご\nbanana,\"バナナ\ncherry,桜桃\n",
       {{1, "apple", "りんご"}},
       {{2, P::UnclosedQuote}}},
      {"TextAfterClosingQuote",
       "\"apple\"s,りんご\nbanana,バナナ\n",
       {{2, "banana", "バナナ"}},
       {{1, P::TextAfterQuote}}},

      // Headers, blank lines and extra columns.
      {"OwnHeader", "英単語,意味\napple,りんご\n", {{2, "apple", "りんご"}}, {}},
      {"HeaderInAnyLetterCase", "English,JAPANESE\napple,りんご\n", {{2, "apple", "りんご"}}, {}},
      {"WordMeaningHeader", "Word\tMeaning\napple\tりんご\n", {{2, "apple", "りんご"}}, {}},
      {"JapaneseHeaderAfterBlankLines",
       "\n\n\"英語\",\"日本語\"\napple,りんご\n",
       {{4, "apple", "りんご"}},
       {}},
      {"HeaderWithExtraColumns",
       "単語,意味,品詞\napple,りんご,名詞\n",
       {{2, "apple", "りんご"}},
       {}},
      // "word" means 単語: a real entry, whose meaning is no column name.
      {"EntryThatLooksLikeAHeader", "word,単語\n", {{1, "word", "単語"}}, {}},
      {"HeaderOnlyOnTheFirstRow",
       "apple,りんご\nword,meaning\n",
       {{1, "apple", "りんご"}, {2, "word", "meaning"}},
       {}},
      {"BlankLinesAndEmptyRowsAreSkipped",
       "\napple,りんご\n  \n,,\n\r\nbanana,バナナ\n",
       {{2, "apple", "りんご"}, {6, "banana", "バナナ"}},
       {}},
      {"ExtraColumnsAreIgnored", "apple,りんご,fruit,3\n", {{1, "apple", "りんご"}}, {}},

      // Refused rows, every one of them.
      {"EveryRefusedRowByLine",
       "apple\nbanana,\n,りんご\ncafé,喫茶店\nsmile,笑顔😀\n  ,\t,x\ngood,良い\n",
       {{7, "good", "良い"}},
       {{1, P::NoMeaning},
        {2, P::NoMeaning},
        {3, P::NoWord},
        {4, P::Unstorable, "é"},
        {5, P::Unstorable, "😀"},
        {6, P::NoWord}}},
      // With a refusal the fields are checked one by one; the rows that pass still get their
      // stored form.
      {"LookAlikeBesideARefusedRow",
       "wave,波〜\ncafé,喫茶店\n",
       {{1, "wave", "波～"}},
       {{2, P::Unstorable, "é"}}},
      // Control characters, which no learner could see or type, named by their codes.
      {"ControlCharactersByLine",
       std::string("bell,ベル\a\nesc\x1b[31m,赤\nnul,ヌル") + '\0' +
           "\ndel,削除\x7f\ntab,\"タ\tブ\"\nunquoted,タ\tブ\n tabs around\t,\tok\t\n",
       {{7, "tabs around", "ok"}},
       {{1, P::Unstorable, "制御文字 U+0007"},
        {2, P::Unstorable, "制御文字 U+001B"},
        {3, P::Unstorable, "制御文字 U+0000"},
        {4, P::Unstorable, "制御文字 U+007F"},
        {5, P::Unstorable, "タブ"},
        {6, P::Unstorable, "タブ"}}},
      {"ControlCharacterBesideACharacterOutsideCodePage932",
       "café,喫茶店\nesc,\x1b\n",
       {},
       {{1, P::Unstorable, "é"}, {2, P::Unstorable, "制御文字 U+001B"}}},
      {"CarriageReturnInsideQuotes", "apple,\"りん\rご\"\n", {}, {{1, P::Unstorable, "改行"}}},
  };
}

INSTANTIATE_TEST_SUITE_P(ListFile, ReadsLists, testing::ValuesIn(ListCases()),
                         [](const testing::TestParamInfo<ListCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and no
                           // name twice, so a new case needs an unused name of that kind.
                           return info.param.name;
                         });

struct RefusalMessage {
  ListRefusal refusal;
  std::string text;
};

class ListRefusalMessage : public testing::TestWithParam<RefusalMessage> {};

TEST_P(ListRefusalMessage, NamesTheLineInJapanese) {
  ModVokaro2 m;
  SaveState saves;
  // The limit that the DictionaryFull message quotes as 最大 100 語; the refusal itself carries only
  // the number of words left out.
  m.MaxWords = 100;
  EXPECT_EQ(Describe(GetParam().refusal, m), GetParam().text);
}

// The refusal's third field is the character quoted in the Unstorable message, and its fourth the
// 12 words in the DictionaryFull one. There is no name generator, so these tests are numbered from
// 0 in this order.
INSTANTIATE_TEST_SUITE_P(
    ListFile, ListRefusalMessage,
    testing::Values(
        RefusalMessage{{3, P::Unreadable},
                       "3 行目：UTF-8 としても Shift_JIS としても読めない文字があります。"},
        RefusalMessage{{4, P::UnclosedQuote}, "4 行目：文字列を閉じる「\"」がありません。"},
        RefusalMessage{{5, P::TextAfterQuote},
                       "5 行目：「\"」で閉じた文字列の後に余分な文字があります。"},
        RefusalMessage{{6, P::NoWord}, "6 行目：英単語がありません。"},
        RefusalMessage{{7, P::NoMeaning}, "7 行目：意味がありません。"},
        RefusalMessage{{8, P::Unstorable, "é"}, "8 行目：「é」は辞書に保存できない文字です。"},
        RefusalMessage{{9, P::DictionaryFull, {}, 12},
                       "9 行目：ここから後の新しい単語 12 語は辞書に入りません（最大 100 語）。"}));

// Builds a dictionary whose entries count from 1, in the order given; the tests rely on this when
// they address a cell by its number.
ModVokaro2 Dictionary(const std::vector<std::array<std::string, 2>>& entries) {
  ModVokaro2 m;
  SaveState saves;
  // The tables have to exist before the cells below are written.
  m.CreateTables(10);
  // Entry 0 holds the column headings, not a word.
  m.Words(0, 0) = "英単語";
  m.Words(1, 0) = "意味";
  // A nullopt means that the entry was taken. ASSERT_EQ could not be used here, because it returns
  // without a value and this function returns a dictionary.
  for (const auto& [word, meaning] : entries)
    EXPECT_EQ(AppendEntry(m, word, meaning), std::nullopt);
  return m;
}

TEST(ListFile, ExportHoldsAHeaderThenWordMeaningAndTheFourStates) {
  ModVokaro2 m =
      Dictionary({{"apple", "りんご"}, {"cherry", "さくらんぼ, 桜桃"}, {"wave", "波～"}});
  SaveState saves;
  // Kiroku takes the mode first and the entry second. So (1, 1) is the first state column of
  // apple, (4, 1) its last, and (2, 3) the second column of wave; states that are not set come out
  // as 0.
  m.Kiroku(1, 1) = 3;
  m.Kiroku(4, 1) = 1;
  m.Kiroku(2, 3) = 2;
  EXPECT_EQ(ListFileBytes(m, ListFormat::Tsv),
            "英単語\t意味\t英→和入力\t和→英入力\t英→和口答\t和→英口答\n"
            "apple\tりんご\t3\t0\t0\t1\n"
            "cherry\tさくらんぼ, 桜桃\t0\t0\t0\t0\n"
            "wave\t波～\t0\t2\t0\t0\n");
}

// Texts from hand-edited dictionaries may hold tabs, lone CRs or outer blanks; they are quoted so
// that the columns and rows stay in place and the blanks come back.
TEST(ListFile, ExportQuotesTextsThatWouldNotComeBackWhole) {
  ModVokaro2 m = Dictionary({{"tab", "x"}, {"cr", "x"}, {" lead", "trail "}, {"in side", "a b"}});
  SaveState saves;
  // These texts go straight into the cells after the entries are appended, as a hand-edited
  // dictionary would bring them.
  m.Words(0, 1) = "tab\tbed";
  m.Words(1, 2) = "two\rlines";
  const std::string bytes = ListFileBytes(m, ListFormat::Tsv);
  // Skips the header, which ends at the first LF. A lone CR needs quotes although the rows end in
  // LF, since the list reader takes it for a line end; the blank within "in side" needs none.
  EXPECT_EQ(bytes.substr(bytes.find('\n') + 1),
            "\"tab\tbed\"\tx\t0\t0\t0\t0\n"
            "cr\t\"two\rlines\"\t0\t0\t0\t0\n"
            "\" lead\"\t\"trail \"\t0\t0\t0\t0\n"
            "in side\ta b\t0\t0\t0\t0\n");
}

// A spreadsheet reads the mark as UTF-8 and keeps a quoted comma or line end in its cell; the
// states' columns follow, which the list reader ignores.
TEST(ListFile, CsvExportIsMarkedEndsLinesInCrLfAndQuotesWhatWouldSplitACell) {
  ModVokaro2 m =
      Dictionary({{"apple", "りんご"}, {"cherry", "さくらんぼ, 桜桃"}, {" lead", "trail "}});
  SaveState saves;
  m.Words(1, 1) = "two\rlines";
  // A tab at the start of a cell gets the apostrophe guard as well as quotes, as the last expected
  // row shows.
  m.Words(0, 3) = "\tlead";
  m.Kiroku(1, 1) = 3;
  m.Kiroku(4, 2) = 1;
  const std::string csv =
      "英単語,意味,英→和入力,和→英入力,英→和口答,和→英口答\r\n"
      "apple,\"two\rlines\",3,0,0,0\r\n"
      "cherry,\"さくらんぼ, 桜桃\",0,0,0,1\r\n"
      "\"'\tlead\",\"trail \",0,0,0,0\r\n";
  EXPECT_EQ(ListFileBytes(m, ListFormat::CsvUtf8), kBom + csv);
  // No mark here: code page 932 bytes behind a UTF-8 mark would be refused as unreadable on
  // import.
  EXPECT_EQ(ListFileBytes(m, ListFormat::CsvCp932), Sjis(csv));
}

// A teacher who opens a shared list in a spreadsheet must not have it run a formula: a cell that
// a spreadsheet would take for one is guarded, in the CSV only, and the import takes the guard off
// again (ExportedDictionaryImportsIntoAnEmptyOneAsTheSameWords). Apostrophes of the text's own
// before such a start are guarded too; elsewhere they are text.
TEST(ListFile, CsvExportGuardsEveryCellASpreadsheetWouldRunAsAFormula) {
  // One text with the cell it must become in each format, quotes and guard included.
  struct Cells {
    std::string text;
    std::string csv;
    std::string tsv;
  };
  // The guard is one more apostrophe, whatever the text has already: '=1+1 becomes ''=1+1, and
  // taking one off gives the text back. 'tis is left alone because no formula start follows its
  // apostrophe. The text with a CR is quoted in the TSV too, but for the CR and without a guard.
  const Cells cells[] = {
      {"=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\"", "=cmd|' /C calc'!A0"},
      {"=HYPERLINK(A1)", "\"'=HYPERLINK(A1)\"", "=HYPERLINK(A1)"},
      {"+81-3-1234-5678", "\"'+81-3-1234-5678\"", "+81-3-1234-5678"},
      {"-ness", "\"'-ness\"", "-ness"},
      {"@SUM(A1)", "\"'@SUM(A1)\"", "@SUM(A1)"},
      {"\r=1+1", "\"'\r=1+1\"", "\"\r=1+1\""},
      {"'=1+1", "\"''=1+1\"", "'=1+1"},
      {"''+1", "\"'''+1\"", "''+1"},
      {"'tis", "'tis", "'tis"},
      {"don't", "don't", "don't"},
      {"a=b", "a=b", "a=b"},
  };
  for (const Cells& c : cells) {
    SCOPED_TRACE(c.text);
    ModVokaro2 m = Dictionary({{"word", "意味"}});
    // Word and meaning both get the text, so that a guard on one column alone would fail.
    m.Words(0, 1) = c.text;
    m.Words(1, 1) = c.text;
    const std::string csv = ListFileBytes(m, ListFormat::CsvUtf8);
    EXPECT_EQ(csv.substr(csv.find('\n') + 1), c.csv + "," + c.csv + ",0,0,0,0\r\n");
    const std::string tsv = ListFileBytes(m, ListFormat::Tsv);
    EXPECT_EQ(tsv.substr(tsv.find('\n') + 1), c.tsv + "\t" + c.tsv + "\t0\t0\t0\t0\n");
  }
}

// Only the guard that an export writes is taken off, and only in a CSV: a teacher's own
// apostrophes stay.
TEST(ListFile, ImportTakesOffOnlyTheGuardOfACsvExport) {
  const auto rows = [](std::string_view list) { return ParseListFile(list).rows; };
  EXPECT_EQ(rows("\"'=1+1\",\"'-ness\"\n"), (std::vector<ListRow>{{1, "=1+1", "-ness"}}));
  // Without quotes the apostrophe is the teacher's own, because the export quotes each cell it
  // guards.
  EXPECT_EQ(rows("'=1+1,'tis\n"), (std::vector<ListRow>{{1, "'=1+1", "'tis"}}));
  // Quoted, but with no formula start after the apostrophe, so there is no guard to take off; an
  // apostrophe alone stays too.
  EXPECT_EQ(rows("\"'tis\",\"'\"\n"), (std::vector<ListRow>{{1, "'tis", "'"}}));
  // The same cells as in the first check, but separated by a tab: a TSV export writes no guards,
  // so these apostrophes are text.
  EXPECT_EQ(rows("\"'=1+1\"\t\"'-ness\"\n"), (std::vector<ListRow>{{1, "'=1+1", "'-ness"}}));
}

// The entries are picked to break a careless round trip. The pair word and meaning would pass for
// a header, so it survives only if the exported header is taken as the one header. 表 and ソ end in
// byte 5C in code page 932, the same byte as the real backslash further down. Others need quotes
// or a guard, or have a leading apostrophe of their own.
TEST(ListFile, ExportedDictionaryImportsIntoAnEmptyOneAsTheSameWords) {
  ModVokaro2 m = Dictionary({{"word", "meaning"},
                             {"apple", "りんご"},
                             {"cherry", "さくらんぼ, 桜桃"},
                             {"table", "表"},
                             {"sauce", "ソース"},
                             {" lead", "trail "},
                             {"back\\slash", "①㈱№髙﨑～"},
                             {"=HYPERLINK(A1)", "+81-3-1234"},
                             {"'=1+1", "-ness"}});
  SaveState saves;
  // A state that is not new, which the file carries and the import must leave behind.
  m.Kiroku(3, 2) = 2;
  for (const ListFormat format : {ListFormat::Tsv, ListFormat::CsvUtf8, ListFormat::CsvCp932}) {
    SCOPED_TRACE(static_cast<int>(format));
    // New folders and a new dictionary for each format, so that no pass can lean on the one
    // before.
    ProgramDir from;
    ASSERT_EQ(WriteListFile(m, from.Path() + "list", format), std::nullopt);

    ProgramDir to;
    ModVokaro2 empty;
    SaveState emptySaves;
    empty.AppDir = to.Path();
    empty.CreateTables(10);
    const auto read = ReadListFile(from.Path() + "list");
    // Has to stop the test here, since std::get below throws if the read gave an error.
    ASSERT_TRUE(std::holds_alternative<ListContent>(read));
    ImportPlan plan = PlanImport(empty, std::get<ListContent>(read), false);
    // Checked before the plan is moved into CarryOutImport, after which it must not be read.
    ASSERT_FALSE(plan.Refused());
    ASSERT_EQ(CarryOutImport(empty, emptySaves, std::move(plan)).error, std::nullopt);

    // An ASSERT, because the loop addresses entries of both dictionaries by the count of the
    // first.
    ASSERT_EQ(empty.WordCount, m.WordCount);
    for (int i = 1; i <= m.WordCount; ++i) {
      EXPECT_EQ(empty.Words(0, i), m.Words(0, i));
      EXPECT_EQ(empty.Words(1, i), m.Words(1, i));
      // All four modes start afresh, apple's third too, which was 2 in the exported dictionary.
      for (int mode = 1; mode <= 4; ++mode) EXPECT_EQ(empty.Kiroku(mode, i), StateNew);
    }
  }
}

TEST(ListFile, FilesThatCannotBeReadOrWrittenAreNamedAsGiven) {
  ProgramDir dir;
  // The folder "none" is not made, so reading and writing fail for the same reason, and both
  // messages must give this path unaltered.
  const std::string missing = dir.Path() + "none/list.csv";
  const auto read = ReadListFile(missing);
  ASSERT_TRUE(std::holds_alternative<DataError>(read));
  EXPECT_EQ(Describe(std::get<DataError>(read)),
            "「" + missing + "」を読み込めません。\rファイルまたはフォルダーがありません。");

  const std::optional<DataError> written = WriteListFile(Dictionary({}), missing, ListFormat::Tsv);
  ASSERT_TRUE(written);
  EXPECT_EQ(Describe(*written), "「" + missing +
                                    "」に書き込めませんでした。\r"
                                    "ファイルまたはフォルダーがありません。\r"
                                    "ファイルは変更されていません。");
  // The failed write may leave nothing behind, neither the missing folder nor a partial file.
  EXPECT_EQ(dir.Snapshot().size(), 0u);
}

}  // namespace
