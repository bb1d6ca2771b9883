#include "core/wordlist/Import.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <vector>

#include "core/files/FileIo.h"
#include "core/folder/DataFiles.h"
#include "core/folder/SaveState.h"
#include "core/tables/Entries.h"
#include "core/text/Cp932.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"

using namespace core;

namespace {

using Entries = std::vector<WordRow>;

// "bat" twice, as a dictionary edited by hand may hold it.
const Entries kDictionary = {
    {"apple", "りんご"}, {"bat", "バット"}, {"bat", "コウモリ"}, {"dog", "犬"}};

ModVokaro2 TablesWith(const Entries& entries, std::int16_t maxWords = 10) {
  ModVokaro2 m;
  SaveState saves;
  m.CreateTables(maxWords);
  m.Words(0, 0) = "英単語";
  m.Words(1, 0) = "意味";
  for (const auto& [word, meaning] : entries)
    EXPECT_EQ(AppendEntry(m, word, meaning), std::nullopt);
  for (int i = 1; i <= m.WordCount; ++i) {
    for (int mode = 1; mode <= 4; ++mode) m.Kiroku(mode, i) = static_cast<std::int16_t>(i % 4);
  }
  m.DictionaryBehind = false;
  return m;
}

ListContent ListOf(const std::vector<ListRow>& rows) { return {rows, {}}; }

struct PlanCase {
  const char* name;
  std::vector<ListRow> rows;
  bool replaceMeanings;
  Entries added;
  std::vector<MeaningReplacement> replaced;
  std::vector<ListConflict> conflicts;
  int skipped;
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class PlansImports : public testing::TestWithParam<PlanCase> {};

TEST_P(PlansImports, AgainstTheDictionaryAndTheListsOwnEarlierRows) {
  const PlanCase& c = GetParam();
  const ImportPlan plan = PlanImport(TablesWith(kDictionary), ListOf(c.rows), c.replaceMeanings);
  EXPECT_EQ(plan.added, c.added);
  EXPECT_EQ(plan.replaced, c.replaced);
  EXPECT_EQ(plan.conflicts, c.conflicts);
  EXPECT_EQ(plan.skipped, c.skipped);
  EXPECT_FALSE(plan.Refused());
}

INSTANTIATE_TEST_SUITE_P(
    Import, PlansImports,
    testing::Values(PlanCase{"NewWordsInListOrder",
                             {{1, "cat", "猫"}, {2, "egg", "卵"}, {3, "Apple", "りんご"}},
                             false,
                             {{"cat", "猫"}, {"egg", "卵"}, {"Apple", "りんご"}},
                             {},
                             {},
                             0},
                    PlanCase{
                        "SameMeaningIsSkipped", {{1, "apple", "りんご"}}, false, {}, {}, {}, 1},
                    PlanCase{"OtherMeaningIsLeftAlone",
                             {{4, "apple", "林檎"}},
                             false,
                             {},
                             {},
                             {{4, "apple", "林檎", "りんご", 0}},
                             0},
                    PlanCase{"OtherMeaningIsReplacedWhenAsked",
                             {{4, "apple", "林檎"}},
                             true,
                             {},
                             {{4, 1, "林檎"}},
                             {},
                             0},
                    // As the editor's look-up, the first entry of a spelling is the one compared.
                    PlanCase{"FirstEntryOfASpellingIsCompared",
                             {{1, "bat", "コウモリ"}},
                             true,
                             {},
                             {{1, 2, "コウモリ"}},
                             {},
                             0},
                    PlanCase{"RepeatedRowCountsOnce",
                             {{1, "cat", "猫"}, {2, "cat", "猫"}},
                             false,
                             {{"cat", "猫"}},
                             {},
                             {},
                             1},
                    PlanCase{"LaterRowWithOtherMeaningIsLeftOutEvenWhenReplacing",
                             {{1, "cat", "猫"}, {3, "cat", "ネコ"}},
                             true,
                             {{"cat", "猫"}},
                             {},
                             {{3, "cat", "ネコ", "猫", 1}},
                             0},
                    PlanCase{"LaterRowsAreComparedWithTheFirstRowNotTheDictionary",
                             {{1, "apple", "林檎"}, {2, "apple", "りんご"}, {5, "apple", "林檎"}},
                             true,
                             {},
                             {{1, 1, "林檎"}},
                             {{2, "apple", "りんご", "林檎", 1}},
                             1}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

TEST(Import, NewWordsBeyondTheRoomLeftAreRefusedFromTheFirstThatDoesNotFit) {
  // One entry free: cat fits, egg on line 4 is the first that does not.
  const ModVokaro2 m = TablesWith(kDictionary, 5);
  const ImportPlan plan =
      PlanImport(m, ParseListFile("cat,猫\nbad\napple,りんご\negg,卵\nfox,狐\nhen,\n"), false);
  EXPECT_EQ(plan.refusals, (std::vector<ListRefusal>{{2, ListProblem::NoMeaning},
                                                     {4, ListProblem::DictionaryFull, {}, 2},
                                                     {6, ListProblem::NoMeaning}}));
  EXPECT_EQ(PlanImport(m, ParseListFile("cat,猫\napple,林檎\n"), true).refusals,
            std::vector<ListRefusal>{});
}

// Every entry number a 16-bit count can give in use: the last entry is found, a new word refused.
TEST(Import, IntoAFullDictionaryFindsItsLastEntryAndRefusesANewWord) {
  ModVokaro2 m;
  SaveState saves;
  m.CreateTables(kMax16);
  for (int i = 1; i <= kMax16; ++i) AppendStoredEntry(m, "w" + std::to_string(i), "意味");
  const ImportPlan plan = PlanImport(m, ParseListFile("w32767,意味\nfox,狐\n"), false);
  EXPECT_EQ(plan.skipped, 1);
  EXPECT_EQ(plan.refusals, (std::vector<ListRefusal>{{2, ListProblem::DictionaryFull, {}, 1}}));
}

// Tables of kDictionary whose dictionary file is `room` bytes short of what the next start reads
// back: apple's meaning, り and then ASCII letters of a byte each, takes up the rest.
ModVokaro2 RoomLeft(std::size_t room) {
  ModVokaro2 m = TablesWith(kDictionary);
  SaveState saves;
  m.Words(1, 1) = "り";
  m.Words(1, 1).append(kMaxFileBytes - room - DictionaryBytes(m.Words, m.WordCount)->size(), 'a');
  return m;
}

// New words take their texts' bytes and 7 for the record's quotes, comma and line end; a meaning
// replaced takes what it adds, and one that gets shorter frees nothing. Here line 1 adds 12
// (cat, 猫), line 3 adds 2 (いぬ for 犬), line 4 nothing (り for apple's meaning) and line 5 adds
// 12 (egg, 卵): 26 bytes. A sixth row of 12 is one too many.
TEST(Import, RefusesTheLineFromWhichTheDictionaryFileWouldGrowTooLargeToReadBack) {
  const std::string fits = "cat,猫\nbat,バット\ndog,いぬ\napple,り\negg,卵\n";
  {
    const ModVokaro2 m = RoomLeft(26);
    EXPECT_EQ(PlanImport(m, ParseListFile(fits), true).refusals, std::vector<ListRefusal>{});
    EXPECT_EQ(PlanImport(m, ParseListFile(fits + "fox,狐\nhen,\n"), true).refusals,
              (std::vector<ListRefusal>{{6, ListProblem::TooLarge}, {7, ListProblem::NoMeaning}}));
  }
  EXPECT_EQ(PlanImport(RoomLeft(25), ParseListFile(fits), true).refusals,
            (std::vector<ListRefusal>{{5, ListProblem::TooLarge}}));
  ModVokaro2 m;
  SaveState saves;
  EXPECT_EQ(Describe(ListRefusal{6, ListProblem::TooLarge}, m),
            "6 行目：ここまでの行で辞書のファイル「English.dat」が 256 MiB を超え、"
            "次の起動で読み込めなくなります。");
}

class ImportIntoFiles : public testing::Test {
 protected:
  void SetUp() override {
    m = TablesWith(kDictionary);
    m.AppDir = dir.Path();
    m.Kiroku(1, 0) = 42;
    ASSERT_EQ(SaveDictionaryAndRecords(m, saves).error, std::nullopt);
  }

  ProgramDir dir;
  ModVokaro2 m;
  SaveState saves;
};

TEST_F(ImportIntoFiles, WritesBothFilesWithNewWordsNewInEveryModeAndStatesKept) {
  ImportPlan plan = PlanImport(m, ParseListFile("cat,猫\napple,林檎\nwave,波〜\n"), true);
  ASSERT_EQ(CarryOutImport(m, saves, std::move(plan)).error, std::nullopt);
  EXPECT_EQ(dir.Read("English.dat"),
            *EncodeCp932("\"英単語\",\"意味\"\r\n\"apple\",\"林檎\"\r\n\"bat\",\"バット\"\r\n"
                         "\"bat\",\"コウモリ\"\r\n\"dog\",\"犬\"\r\n\"cat\",\"猫\"\r\n"
                         "\"wave\",\"波～\"\r\n")
                 .text);
  EXPECT_EQ(dir.Read("Kiroku.dat"),
            "0,42,0,0,0\r\n1,1,1,1,1\r\n2,2,2,2,2\r\n3,3,3,3,3\r\n4,0,0,0,0\r\n"
            "5,0,0,0,0\r\n6,0,0,0,0\r\n");
  EXPECT_FALSE(m.DictionaryBehind);
}

// Afterwards the dictionary is not behind its file: the records alone can still be saved.
TEST_F(ImportIntoFiles, RefusedSaveLeavesTablesAndFilesAsTheyWere) {
  const ModVokaro2 before = m;
  const auto files = dir.Snapshot();
  dir.MakeReadOnly("English.dat");
  ImportPlan plan = PlanImport(m, ParseListFile("cat,猫\napple,林檎\n"), true);

  const std::optional<DataError> error = CarryOutImport(m, saves, std::move(plan)).error;
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, (DataError{"English.dat", 0, DataProblem::CannotWrite, EACCES, "Kiroku.dat"}));
  EXPECT_EQ(dir.Snapshot(), files);
  EXPECT_EQ(m.WordCount, before.WordCount);
  for (int i = 0; i <= m.WordCount; ++i) {
    EXPECT_EQ(m.Words(0, i), before.Words(0, i));
    EXPECT_EQ(m.Words(1, i), before.Words(1, i));
  }
  m.Kiroku(1, 1) = StateBlue;
  EXPECT_EQ(SaveRecords(m, saves).error, std::nullopt);
  EXPECT_EQ(dir.Read("Kiroku.dat"),
            "0,42,0,0,0\r\n1,3,1,1,1\r\n2,2,2,2,2\r\n3,3,3,3,3\r\n4,0,0,0,0\r\n");
}

}  // namespace
