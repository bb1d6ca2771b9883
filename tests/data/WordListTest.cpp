/*
 * Checks how ParseWordList turns the text of a word list into entries or refuses it, and how
 * Describe words a refusal. Texts that must be refused are rows of a table, which one
 * parameterized test feeds to the parser, comparing the whole error it returns. Texts that must
 * pass are parsed in tests of their own, where std::nullopt means success and the WordList handed
 * in then holds the entries and the count of junior ones. The Describe tests build their errors by
 * hand, so they need no parsing. No state is shared: each test starts from a fresh WordList.
 */
#include "data/WordList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/format/RecordFields.h"

using namespace core;

namespace {

// One text that must be refused, with the exact error expected for it.
struct BadList {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  std::string text;
  WordListError error;
};

// Test names carry the case's name; the default would print its raw bytes.
void PrintTo(const BadList& list, std::ostream* out) { *out << list.name; }

class WordListRefuses : public testing::TestWithParam<BadList> {};

// Comparing the whole error means that a right refusal with the wrong line or detail fails too.
// What the list holds after a refusal is not looked at.
TEST_P(WordListRefuses, NamingTheLine) {
  WordList list;
  EXPECT_EQ(ParseWordList(GetParam().text, list), GetParam().error);
}

using P = WordListProblem;

// A well-formed line of words.tsv.
std::string Line(std::string_view word, std::string_view meaning,
                 std::string_view wordClass = "verb", std::string_view level = "junior") {
  // Writes four fields and no phrase mark, so rows that need a fifth field, or too few fields,
  // spell out their text with tabs instead.
  return std::string(word) + "\t" + std::string(meaning) + "\t" + std::string(wordClass) + "\t" +
         std::string(level) + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    BadEntries, WordListRefuses,
    testing::Values(
        BadList{"DuplicateSpelling",
                Line("go", "行く") + Line("run", "走る") + Line("go", "進む"),
                {3, P::DuplicateSpelling, "1"}},
        BadList{"DuplicateMeaningNamesTheFirstLine",
                Line("month", "月", "noun") + Line("run", "走る") + Line("moon", "月", "noun"),
                {3, P::DuplicateMeaning, "1"}},
        BadList{"AdjectiveStemInTwoForms",
                Line("big", "大きい", "adj") + Line("large", "大きな", "adj"),
                {2, P::ConfusableMeaning, "1"}},
        BadList{"JuniorAfterSenior",
                Line("go", "行く") + Line("seek", "求める", "verb", "senior") + Line("run", "走る"),
                {3, P::JuniorAfterSenior, "2"}},
        BadList{"EmptyMeaning", Line("go", "行く") + Line("run", ""), {2, P::EmptyMeaning, ""}},
        BadList{"EmptyWord", Line("", "行く"), {1, P::EmptyWord, ""}},
        BadList{"SpaceInsteadOfTab", "go 行く\tverb\tjunior\n", {1, P::NotFourFields, ""}},
        BadList{"MeaningOnly", "go\t行く\n", {1, P::NotFourFields, ""}},
        BadList{"SixFields", "get up\t起きる\tverb\tjunior\tphrase\t\n", {1, P::NotFourFields, ""}},
        BadList{"FifthFieldNotThePhraseMark",
                "go\t行く\tverb\tjunior\t進む\n",
                {1, P::UnknownMark, "進む"}},
        BadList{"PhraseWithoutItsMark", Line("get up", "起きる"), {1, P::UnmarkedPhrase, ""}},
        BadList{"WordMarkedAPhrase", "go\t行く\tverb\tjunior\tphrase\n", {1, P::MarkedWord, ""}},
        BadList{"BlankLine",
                Line("go", "行く") + "\n" + Line("run", "走る"),
                {2, P::NotFourFields, ""}},
        BadList{"ControlCharacter", Line("go", "行\x01く"), {1, P::ControlCharacter, ""}},
        BadList{"SpaceAfterWord", Line("go ", "行く"), {1, P::OuterSpace, ""}},
        BadList{"IdeographicSpaceAfterMeaning", Line("go", "行く\u3000"), {1, P::OuterSpace, ""}},
        BadList{"AccentedLetter",
                Line("go", "行く") + Line("café", "喫茶店", "noun"),
                {2, P::NotEnglishLetters, "é"}},
        BadList{"FullWidthLetter", Line("ｇｏ", "行く"), {1, P::NotEnglishLetters, "ｇ"}},
        BadList{"OutsideCodePage932", Line("smile", "笑顔😀", "noun"), {1, P::Unstorable, "😀"}},
        BadList{"DoubleQuote", Line("say", "\"言う\""), {1, P::Unstorable, "\""}},
        BadList{"WaveDashLookAlike", Line("wave", "波〜", "noun"), {1, P::ChangedWhenStored, "〜"}},
        BadList{"MinusSignLookAlike", Line("minus", "−", "noun"), {1, P::ChangedWhenStored, "−"}},
        BadList{"IdeographicComma", Line("go", "行く、進む"), {1, P::ListSeparator, "、"}},
        BadList{"Comma", Line("go", "行く,進む"), {1, P::ListSeparator, ","}},
        BadList{"Semicolon", Line("go", "行く;進む"), {1, P::ListSeparator, ";"}},
        BadList{"FullWidthComma", Line("go", "行く，進む"), {1, P::ListSeparator, "，"}},
        BadList{"Explanation", Line("go", "行く（歩いて）"), {1, P::Bracket, "（"}},
        BadList{"UnknownClass", Line("go", "行く", "vt"), {1, P::UnknownClass, "vt"}},
        BadList{"UnknownLevel", Line("go", "行く", "verb", "high"), {1, P::UnknownLevel, "high"}},
        BadList{"VerbAsNoun", Line("deal", "取引"), {1, P::NotDictionaryForm, ""}},
        BadList{"VerbInProgressiveForm", Line("wear", "着ている"), {1, P::NotDictionaryForm, ""}},
        BadList{"AdjectiveInStativeForm",
                Line("tired", "疲れている", "adj"),
                {1, P::NotAttributiveForm, ""}},
        BadList{
            "AdjectiveInTeForm", Line("afraid", "怖がって", "adj"), {1, P::NotAttributiveForm, ""}},
        BadList{
            "AdjectiveGivenAsNoun", Line("real", "本物", "adj"), {1, P::NotAttributiveForm, ""}},
        BadList{"NounGivenAsVerb", Line("award", "授与する", "noun"), {1, P::VerbMeaning, "noun"}},
        BadList{"AdjectiveGivenAsVerb",
                Line("sticky", "べとべとする", "adj"),
                {1, P::VerbMeaning, "adj"}},
        BadList{"AdverbGivenAsAdjective",
                Line("quietly", "静かな", "adv"),
                {1, P::AdjectiveMeaning, ""}},
        BadList{"AnimalAsAVerb",
                Line("bee", "ぶんぶんする", "species"),
                {1, P::VerbMeaning, "species"}},
        BadList{"WeOfALoanwordAsTwoFullKana",
                Line("waist", "ウエスト", "noun"),
                {1, P::VariantSpelling, "ウエ"}},
        BadList{"GoodInKanji", Line("good", "良い", "adj"), {1, P::VariantSpelling, "良い"}},
        BadList{
            "HelperVerbInKanji", Line("bring", "持って来る"), {1, P::VariantSpelling, "て来る"}}),
    [](const testing::TestParamInfo<BadList>& info) { return info.param.name; });

TEST(WordList, TakesEntriesInOrderWithWindowsLineEndsAndNoFinalLineEnd) {
  WordList list;
  // Mixes both line ends in one text. A carriage return left in place would stick to the last
  // field, giving "junior\r" on the first line and "phrase\r" on the third, neither of which is a
  // known level or mark.
  EXPECT_EQ(ParseWordList("go\t行く\tverb\tjunior\r\nI\t私は\tpron\tjunior\n"
                          "ice cream\tアイスクリーム\tnoun\tjunior\tphrase\r\n"
                          "o'clock\t時\tadv\tjunior\nP.E.\t体育\tnoun\tjunior\n"
                          "seek\t求める\tverb\tsenior\nlook for\t探す\tverb\tsenior\tphrase",
                          list),
            std::nullopt);
  // An entry keeps the word and the meaning alone; class, level and phrase mark are checked but
  // not stored in it. The words also show that a capital, an inner space, an apostrophe and full
  // stops are allowed.
  EXPECT_EQ(list.entries, (std::vector<WordRow>{{"go", "行く"},
                                                {"I", "私は"},
                                                {"ice cream", "アイスクリーム"},
                                                {"o'clock", "時"},
                                                {"P.E.", "体育"},
                                                {"seek", "求める"},
                                                {"look for", "探す"}}));
  // The first five lines are junior and the last two senior, so the count is also the index of the
  // first senior entry.
  EXPECT_EQ(list.juniorCount, 5u);
}

TEST(WordList, AListOfOneBlockIsAllJuniorOrAllSenior) {
  WordList junior;
  // Asserted, since the count below would mean nothing had the text been refused.
  ASSERT_EQ(ParseWordList(Line("go", "行く") + Line("run", "走る"), junior), std::nullopt);
  EXPECT_EQ(junior.juniorCount, 2u);
  WordList senior;
  ASSERT_EQ(ParseWordList(Line("seek", "求める", "verb", "senior"), senior), std::nullopt);
  EXPECT_EQ(senior.juniorCount, 0u);
}

TEST(WordList, TakesEveryFormThatItsClassAllows) {
  // One line for each ending a rule lets through, so that a rule drawn too tight shows here.
  const std::string text =
      Line("wear", "着る") + Line("want", "欲しい") + Line("like", "好きだ") +
      Line("study", "勉強する") + Line("beautiful", "美しい", "adj") +
      Line("important", "重要な", "adj") + Line("wooden", "木製の", "adj") +
      Line("tired", "疲れた", "adj") + Line("popular", "人気のある", "adj") +
      Line("dead", "死んだ", "adj") + Line("useful", "役に立つ", "adj") +
      Line("quietly", "静かに", "adv") + Line("rarely", "めったにない", "adv") +
      "study hall\t勉強\tnoun\tjunior\tphrase\n" + Line("puppy", "子イヌ", "noun") +
      Line("beaver", "ビーバー", "species") + Line("toward", "の方へ", "prep") +
      Line("quiet", "静かな", "adj") + Line("few", "少数の", "det");
  WordList list;
  EXPECT_EQ(ParseWordList(text, list), std::nullopt);
  // One entry for each line above. Some lines also lie close together without clashing: 勉強する and
  // 勉強, or 静かに and 静かな, differ in class, unlike the two adjectives 大きい and 大きな in the table of
  // refusals.
  EXPECT_EQ(list.entries.size(), 19u);
}

TEST(WordList, RefusesMoreEntriesThanSixteenBitsCount) {
  std::string text;
  // The bound is inclusive, so the text has kMax16 + 1 lines, one more than may pass.
  for (int n = 0; n <= kMax16; ++n) {
    std::string word;
    // Spells n in base 26, lowest digit first, as letters only, since digits could be refused as
    // not English: 0 gives "a", 26 gives "ab" and 27 gives "bb". The test for an empty word lets 0
    // have its one letter. No two numbers share a spelling.
    for (int rest = n; rest > 0 || word.empty(); rest /= 26)
      word += static_cast<char>('a' + rest % 26);
    // The meaning carries the word as well, so neither field repeats and no duplicate is reported
    // before the count is.
    text += Line(word, "語" + word, "noun");
  }
  WordList list;
  EXPECT_EQ(ParseWordList(text, list), (WordListError{0, P::TooManyEntries, ""}));
}

TEST(WordList, DescribesARepeatedMeaningByTheLineThatHoldsItFirst) {
  // The generator puts the repeating line in front, so the message names both lines.
  EXPECT_THAT(Describe({40, P::DuplicateMeaning, "12"}),
              testing::StartsWith("the meaning is already on line 12;"));
}

TEST(WordList, DescribesAVariantSpellingByTheOneTheListUses) {
  // The detail is the same one the table expects from parsing 持って来る; Describe has to find the
  // list's own form from it.
  EXPECT_EQ(Describe({1, P::VariantSpelling, "て来る"}),
            "\"て来る\" is written \"てくる\" throughout the list");
}

TEST(WordList, DescribesTheLookAlikeByWhatToWriteInstead) {
  EXPECT_EQ(Describe({1, P::ChangedWhenStored, "〜"}),
            "\"〜\" would be stored as \"～\"; write that instead");
}

}  // namespace
