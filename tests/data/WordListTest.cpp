#include "data/WordList.h"

#include <gtest/gtest.h>

namespace {

struct BadList {
  const char* name;
  std::string text;
  WordListError error;
};

// Test names carry the case's name; the default would print its raw bytes.
void PrintTo(const BadList& list, std::ostream* out) { *out << list.name; }

class WordListRefuses : public testing::TestWithParam<BadList> {};

TEST_P(WordListRefuses, NamingTheLine) {
  std::vector<WordRow> entries;
  EXPECT_EQ(ParseWordList(GetParam().text, entries), GetParam().error);
}

using P = WordListProblem;

INSTANTIATE_TEST_SUITE_P(
    BadEntries, WordListRefuses,
    testing::Values(
        BadList{
            "DuplicateSpelling", "go\t行く\nrun\t走る\ngo\t進む\n", {3, P::DuplicateSpelling, "1"}},
        BadList{"EmptyMeaning", "go\t行く\nrun\t\n", {2, P::EmptyMeaning, ""}},
        BadList{"EmptyWord", "\t行く\n", {1, P::EmptyWord, ""}},
        BadList{"SpaceInsteadOfTab", "go 行く\n", {1, P::NotTwoFields, ""}},
        BadList{"TwoTabs", "go\t行く\t進む\n", {1, P::NotTwoFields, ""}},
        BadList{"BlankLine", "go\t行く\n\nrun\t走る\n", {2, P::NotTwoFields, ""}},
        BadList{"ControlCharacter", "go\t行\x01く\n", {1, P::ControlCharacter, ""}},
        BadList{"SpaceAfterWord", "go \t行く\n", {1, P::OuterSpace, ""}},
        BadList{"IdeographicSpaceAfterMeaning", "go\t行く\u3000\n", {1, P::OuterSpace, ""}},
        BadList{"AccentedLetter", "go\t行く\ncafé\t喫茶店\n", {2, P::NotEnglishLetters, "é"}},
        BadList{"FullWidthLetter", "ｇｏ\t行く\n", {1, P::NotEnglishLetters, "ｇ"}},
        BadList{"OutsideCodePage932", "smile\t笑顔😀\n", {1, P::Unstorable, "😀"}},
        BadList{"DoubleQuote", "say\t\"言う\"\n", {1, P::Unstorable, "\""}},
        BadList{"WaveDashLookAlike", "wave\t波〜\n", {1, P::ChangedWhenStored, "〜"}},
        BadList{"MinusSignLookAlike", "minus\t−\n", {1, P::ChangedWhenStored, "−"}},
        BadList{"IdeographicComma", "go\t行く、進む\n", {1, P::ListSeparator, "、"}},
        BadList{"Comma", "go\t行く,進む\n", {1, P::ListSeparator, ","}},
        BadList{"Semicolon", "go\t行く;進む\n", {1, P::ListSeparator, ";"}},
        BadList{"FullWidthComma", "go\t行く，進む\n", {1, P::ListSeparator, "，"}},
        BadList{"Explanation", "go\t行く（歩いて）\n", {1, P::Bracket, "（"}}),
    [](const testing::TestParamInfo<BadList>& info) { return info.param.name; });

TEST(WordList, TakesEntriesInOrderWithWindowsLineEndsAndNoFinalLineEnd) {
  std::vector<WordRow> entries;
  EXPECT_EQ(ParseWordList("go\t行く\r\nI\t私は\nice cream\tアイスクリーム\no'clock\t時", entries),
            std::nullopt);
  EXPECT_EQ(
      entries,
      (std::vector<WordRow>{
          {"go", "行く"}, {"I", "私は"}, {"ice cream", "アイスクリーム"}, {"o'clock", "時"}}));
}

TEST(WordList, RefusesMoreEntriesThanSixteenBitsCount) {
  std::string text;
  for (int n = 0; n <= kMax16; ++n) {
    std::string word;
    for (int rest = n; rest > 0 || word.empty(); rest /= 26)
      word += static_cast<char>('a' + rest % 26);
    text += word + "\t語\n";
  }
  std::vector<WordRow> entries;
  EXPECT_EQ(ParseWordList(text, entries), (WordListError{0, P::TooManyEntries, ""}));
}

TEST(WordList, DescribesTheLookAlikeByWhatToWriteInstead) {
  EXPECT_EQ(Describe({1, P::ChangedWhenStored, "〜"}),
            "\"〜\" would be stored as \"～\"; write that instead");
}

}  // namespace
