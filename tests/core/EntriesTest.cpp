#include "core/tables/Entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/FileIo.h"
#include "core/format/DataFormat.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"

using namespace core;

namespace {

// Tables of capacity 5 holding the header and the given entries, each with states of its own so
// that rows can be told apart by their states as well as by their words.
ModVokaro2 TablesWith(const std::vector<std::string>& words) {
  ModVokaro2 m;
  m.CreateTables(5);
  m.Words(0, 0) = "English";
  m.Words(1, 0) = "日本語";
  m.Kiroku(1, 0) = 77;
  for (const std::string& word : words) {
    EXPECT_EQ(AppendEntry(m, word, word + "の意味"), std::nullopt);
    const int n = m.WordCount;
    for (int mode = 1; mode <= 4; ++mode) m.Kiroku(mode, n) = (n + mode) % 4;
  }
  return m;
}

// The tables' dictionary file, as the program's writer makes it, `room` bytes short of what the
// next start reads back: entry 1 "big" holds a meaning of ASCII letters, one byte each, that takes
// up the rest.
ModVokaro2 RoomLeft(std::size_t room) {
  ModVokaro2 m = TablesWith({"big"});
  m.Words(1, 1).clear();
  const std::size_t rest = kMaxFileBytes - room - DictionaryBytes(m.Words, m.WordCount)->size();
  m.Words(1, 1).assign(rest, 'a');
  return m;
}

// Row i as its seven cells.
std::vector<std::string> Row(const ModVokaro2& m, int i) {
  std::vector<std::string> cells = {m.Words(0, i), m.Words(1, i)};
  for (int c = 0; c <= 4; ++c) cells.push_back(std::to_string(m.Kiroku(c, i)));
  return cells;
}

TEST(AppendEntry, AddsALastEntryNewInEveryModeAndLeavesTheTotal) {
  ModVokaro2 m = TablesWith({"apple"});
  ASSERT_EQ(AppendEntry(m, "pear", "なし, 梨"), std::nullopt);
  EXPECT_EQ(m.WordCount, 2);
  EXPECT_EQ(Row(m, 2), (std::vector<std::string>{"pear", "なし, 梨", "2", "0", "0", "0", "0"}));
  EXPECT_EQ(m.Kiroku(1, 0), 77);
}

TEST(AppendEntry, AfterARemovalOverwritesAllSevenCellsOfTheFreedRow) {
  ModVokaro2 m = TablesWith({"a", "b", "c"});
  RemoveEntry(m, 3);
  ASSERT_EQ(AppendEntry(m, "d", ""), std::nullopt);
  EXPECT_EQ(Row(m, 3), (std::vector<std::string>{"d", "", "3", "0", "0", "0", "0"}));
}

TEST(AppendEntry, RefusesWhenTheTablesAreFull) {
  ModVokaro2 m = TablesWith({"a", "b", "c", "d", "e"});
  const auto before = Row(m, 5);
  EXPECT_EQ(AppendEntry(m, "f", "x"), (EntryRefusal{RefusalReason::DictionaryFull, {}}));
  EXPECT_EQ(m.WordCount, 5);
  EXPECT_EQ(Row(m, 5), before);
  EXPECT_EQ(Describe(*AppendEntry(m, "f", "x"), m),
            "辞書がいっぱいです（最大 5 語）。\rこれ以上登録できません。");
}

// Every byte counts: "ab" and "ｱｲｳ" (half-width katakana, one byte each in code page 932) take 12
// bytes with the record's quotes, comma and line end; "ab" and "りんご" take 15.
TEST(Entries, AreRefusedWhenTheDictionaryFileWouldGrowTooLargeToReadBack) {
  ModVokaro2 m = RoomLeft(12);
  const EntryRefusal tooLarge{RefusalReason::TooLarge, {}};
  EXPECT_EQ(AppendEntry(m, "ab", "りんご"), tooLarge);
  EXPECT_EQ(m.WordCount, 1);
  ASSERT_EQ(AppendEntry(m, "ab", "ｱｲｳ"), std::nullopt);
  // The file the program writes now is as large as the next start reads back; what it holds does
  // not matter to the reader's ceiling.
  ProgramDir dir;
  dir.Write("English.dat", "");
  std::filesystem::resize_file(dir.Path("English.dat"), kMaxFileBytes);
  EXPECT_TRUE(ReadWholeFile(dir.Path("English.dat")).bytes);

  // At the ceiling a meaning may change within its bytes, or shrink, but never grow.
  EXPECT_EQ(SetMeaning(m, 2, "ｱｲｳｴ"), tooLarge);
  EXPECT_EQ(std::get<EntryRefusal>(CheckEntry(m, "ab", "ｱｲｳｴ", 2)), tooLarge);
  EXPECT_EQ(SetMeaning(m, 2, "ｶｷｸ"), std::nullopt);
  EXPECT_EQ(SetMeaning(m, 2, "ア"), std::nullopt);
  EXPECT_EQ(m.Words(1, 2), "ア");
  EXPECT_EQ(Describe(tooLarge, m),
            "辞書のファイル「English.dat」が 256 MiB を超えて次の起動で読み込めなくなるため、"
            "保存できません。\r長い意味を短くするか、使わない単語を消去してください。");
}

struct Unstorable {
  const char* name;
  std::string_view text;
  std::string_view refused;
};

class RefusesTextsTheFilesCannotCarry : public testing::TestWithParam<Unstorable> {};

TEST_P(RefusesTextsTheFilesCannotCarry, InEitherColumnAndInTheMeaningBox) {
  const Unstorable& c = GetParam();
  const EntryRefusal refusal{RefusalReason::Unstorable, std::string(c.refused)};
  ModVokaro2 m = TablesWith({"apple"});
  const auto before = Row(m, 1);

  EXPECT_EQ(AppendEntry(m, std::string("a") + std::string(c.text), "x"), refusal);
  EXPECT_EQ(AppendEntry(m, "a", std::string(c.text) + "x"), refusal);
  EXPECT_EQ(SetMeaning(m, 1, std::string("新しい") + std::string(c.text)), refusal);
  EXPECT_EQ(m.WordCount, 1);
  EXPECT_EQ(Row(m, 1), before);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RefusesTextsTheFilesCannotCarry,
    testing::Values(Unstorable{"DoubleQuote", "\"", "\""},
                    Unstorable{"OutsideCodePage932", "é", "é"}, Unstorable{"Emoji", "😀", "😀"},
                    // A line end would split the record in two.
                    Unstorable{"LineFeed", "\n", "改行"},
                    Unstorable{"CarriageReturn", "\r", "改行"},
                    // Control characters are named, for they do not show.
                    Unstorable{"Tab", "\t", "タブ"},
                    Unstorable{"Escape", "\x1b[31m", "制御文字 U+001B"},
                    Unstorable{"Bell", "\a", "制御文字 U+0007"},
                    Unstorable{"Nul", std::string_view("\0", 1), "制御文字 U+0000"},
                    Unstorable{"Delete", "\x7f", "制御文字 U+007F"},
                    Unstorable{"C1Control", "\u009b", "制御文字 U+009B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Entries, RefusalNamesTheCharacterInJapanese) {
  ModVokaro2 m = TablesWith({});
  EXPECT_EQ(Describe(*AppendEntry(m, "say \"hi\"", "x"), m),
            "「\"」は辞書に保存できない文字です。\rほかの文字に置き換えてください。");
}

TEST(Entries, StoreLookAlikesAsTheCharactersTheFilesGiveBack) {
  ModVokaro2 m = TablesWith({});
  ASSERT_EQ(AppendEntry(m, "wave〜", "−‖¢£¬"), std::nullopt);
  EXPECT_EQ(m.Words(0, 1), "wave～");
  EXPECT_EQ(m.Words(1, 1), "－∥￠￡￢");
}

TEST(RemoveEntry, MovesLaterEntriesDownWithTheirStates) {
  ModVokaro2 m = TablesWith({"a", "b", "c", "d"});
  const auto header = Row(m, 0);
  const auto c = Row(m, 3);
  const auto d = Row(m, 4);
  RemoveEntry(m, 2);
  EXPECT_EQ(m.WordCount, 3);
  EXPECT_EQ(Row(m, 2), c);
  EXPECT_EQ(Row(m, 3), d);
  // The row that was last keeps a copy of the entry that moved down from it.
  EXPECT_EQ(Row(m, 4), d);
  EXPECT_EQ(Row(m, 0), header);
}

TEST(RemoveEntry, OfTheLastEntryMovesNothingAndLeavesItAboveWordCount) {
  ModVokaro2 m = TablesWith({"a", "b"});
  const auto a = Row(m, 1);
  const auto b = Row(m, 2);
  RemoveEntry(m, 2);
  EXPECT_EQ(m.WordCount, 1);
  EXPECT_EQ(Row(m, 1), a);
  EXPECT_EQ(Row(m, 2), b);
}

TEST(RemoveEntry, OfTheOnlyEntryLeavesTheHeader) {
  ModVokaro2 m = TablesWith({"a"});
  RemoveEntry(m, 1);
  EXPECT_EQ(m.WordCount, 0);
  EXPECT_EQ(m.Words(0, 0), "English");
  EXPECT_EQ(FindEntry(m, "a"), 0);
}

TEST(FindEntry, ReturnsTheFirstExactMatchAndNeverTheHeader) {
  ModVokaro2 m = TablesWith({"Apple", "apple", "ａｐｐｌｅ", "apple"});
  EXPECT_EQ(FindEntry(m, "apple"), 2);
  EXPECT_EQ(FindEntry(m, "Apple"), 1);
  EXPECT_EQ(FindEntry(m, "ａｐｐｌｅ"), 3);
  for (const char* miss : {"APPLE", "apple ", " apple", "appl", "English"}) {
    EXPECT_EQ(FindEntry(m, miss), 0) << miss;
  }
}

// What a look-up of "Apple" may have meant; full-width letters and blanks still differ.
TEST(FindEntryIgnoringCase, TakesEitherCaseOfAsciiLettersOnly) {
  ModVokaro2 m = TablesWith({"banana", "Apple", "apple", "ＡＰＰＬＥ"});
  EXPECT_EQ(FindEntryIgnoringCase(m, "APPLE"), 2);
  EXPECT_EQ(FindEntryIgnoringCase(m, "aPPle"), 2);
  EXPECT_EQ(FindEntryIgnoringCase(m, "BANANA"), 1);
  for (const char* miss : {"ａｐｐｌｅ", "apple ", "appl", "English"}) {
    EXPECT_EQ(FindEntryIgnoringCase(m, miss), 0) << miss;
  }
  RemoveEntry(m, 1);
  RemoveEntry(m, 1);
  RemoveEntry(m, 1);
  EXPECT_EQ(FindEntryIgnoringCase(m, "apple"), 0);
}

// Every entry number a 16-bit count can give in use.
TEST(FindEntry, SearchesAFullDictionaryToItsLastEntry) {
  ModVokaro2 m;
  m.CreateTables(kMax16);
  for (int i = 1; i <= kMax16; ++i) AppendStoredEntry(m, "w" + std::to_string(i), "意味");
  EXPECT_EQ(FindEntry(m, "w32767"), kMax16);
  EXPECT_EQ(FindEntry(m, "missing"), 0);
}

TEST(FindEntry, DoesNotSearchAboveWordCount) {
  ModVokaro2 m = TablesWith({"a", "b"});
  RemoveEntry(m, 2);
  EXPECT_EQ(FindEntry(m, "b"), 0);
}

TEST(SetMeaning, StoresTheWholeTextEvenWhenEmpty) {
  ModVokaro2 m = TablesWith({"a", "b"});
  ASSERT_EQ(SetMeaning(m, 2, "び, ビー"), std::nullopt);
  EXPECT_EQ(m.Words(1, 2), "び, ビー");
  ASSERT_EQ(SetMeaning(m, 2, ""), std::nullopt);
  EXPECT_EQ(m.Words(1, 2), "");
  EXPECT_EQ(m.Words(1, 1), "aの意味");
}

// A correction needs no room of its own, so a full dictionary refuses only a new entry; both
// are given the texts as the files will hold them.
TEST(CheckEntry, RefusesAFullDictionaryOnlyForANewEntry) {
  ModVokaro2 m = TablesWith({"a", "b", "c", "d", "e"});
  EXPECT_EQ(std::get<EntryRefusal>(CheckEntry(m, "f", "エフ", 0)),
            (EntryRefusal{RefusalReason::DictionaryFull, {}}));
  const auto corrected = CheckEntry(m, "a", "波〜", 1);
  ASSERT_TRUE(std::holds_alternative<EntryTexts>(corrected));
  EXPECT_EQ(std::get<EntryTexts>(corrected).meaning, "波～");
  EXPECT_EQ(std::get<EntryRefusal>(CheckEntry(m, "a", "\"", 1)),
            (EntryRefusal{RefusalReason::Unstorable, "\""}));
}

// Every change that moves or drops rows marks the dictionary as ahead of English.dat; showing an
// entry's meaning again does not.
TEST(DictionaryBehind, IsSetByEveryChangeOfTheRows) {
  ModVokaro2 m = TablesWith({"a", "b"});
  m.DictionaryBehind = false;
  ASSERT_EQ(SetMeaning(m, 1, "aの意味"), std::nullopt);
  EXPECT_FALSE(m.DictionaryBehind);
  ASSERT_EQ(SetMeaning(m, 1, "エー"), std::nullopt);
  EXPECT_TRUE(m.DictionaryBehind);
  m.DictionaryBehind = false;
  RemoveEntry(m, 2);
  EXPECT_TRUE(m.DictionaryBehind);
  m.DictionaryBehind = false;
  ASSERT_EQ(AppendEntry(m, "c", "シー"), std::nullopt);
  EXPECT_TRUE(m.DictionaryBehind);
}

struct Follow {
  DictionaryChange change;
  std::int16_t before;
  std::int16_t after;
};

TEST(RowAfter, FollowsTheEntryOrDropsIt) {
  using Kind = DictionaryChange::Kind;
  const Follow cases[] = {
      {{Kind::Removed, 1}, 3, 2}, {{Kind::Removed, 3}, 3, 0}, {{Kind::Removed, 4}, 3, 3},
      {{Kind::Appended}, 3, 3},   {{Kind::Reloaded}, 3, 0},
  };
  for (const Follow& c : cases) {
    EXPECT_EQ(RowAfter(c.before, c.change), c.after)
        << static_cast<int>(c.change.kind) << " " << c.change.entry;
  }
}

}  // namespace
