#include "data/OtherSpellings.h"

#include <gtest/gtest.h>

#include "drill/Spellings.h"

using namespace core;
using namespace drill;

namespace {

// EDICT's way of giving the forms of a word, a line each, in the cases that decide what a
// delivered meaning gains.
const std::vector<std::string> kEdict = {
    "暗やみ [くらやみ] /(n) darkness/the dark/(P)/",
    "暗闇 [くらやみ] /(n) darkness/the dark/(P)/",
    "林檎 [りんご] /(n) (1) (uk) apple (fruit)/(n) (2) (uk) apple tree/(P)/",
    "リンゴ /(n) (uk) apple (fruit)/",
    "一か月 [いっかげつ] /(n) one month/",
    "一ヶ月 [いっかげつ] /(n) one month/(P)/",
    "必要とする [ひつようとする] /(exp,vs-i) to need/to require/",
    "食べる [たべる] /(v1,vt) (1) to eat/(v1,vt) (2) to live on (e.g. a salary)/(P)/",
    "喰べる [たべる] /(iK) (v1,vt) (1) to eat/(v1,vt) (2) to live on (e.g. a salary)/",
    "誰 [だれ] /(pn) who/(P)/",
    "誰 [た] /(ok) (pn) who/",
    "見える [みえる] /(v1,vi) (1) to be seen/to be in sight/(P)/",
    "見える [まみえる] /(v1,vi) to see/to meet/",
    "家 [いえ] /(n) (1) house/residence/(P)/",
    "家 [け] /(suf) house (e.g. of Tokugawa)/family/(P)/",
    "早い [はやい] /(adj-i) (1) fast/quick/early/(P)/",
    "速い [はやい] /(adj-i) (1) fast/quick/early/(P)/",
    "コンピューター /(n) computer/(P)/",
    "コンピュータ /(n) computer/(P)/",
    "後で [あとで] /(adv) after/later/(P)/",
};

}  // namespace

TEST(OtherSpellings, AreTheFormsOfTheWordEdictGlossesWithTheEnglishWord) {
  const std::vector<WordRow> entries = {
      {"darkness", "暗やみ"},
      {"apple", "リンゴ"},
      {"month", "一か月"},
      {"need", "必要とする"},
      {"eat", "食べる"},
      {"who", "誰"},
      {"see", "見える"},
      {"house", "家"},
      {"fast", "速い"},
      {"early", "早い"},
      {"computer", "コンピューター"},
      {"after", "の後で／後で"},
      {"dark", "暗い"},
  };
  const std::vector<SpellingsOf> expected = {
      // Another form of the word and its reading.
      {"darkness", "暗やみ", {"くらやみ", "暗闇"}},
      // Found by the meaning in either script; the common form's word only.
      {"apple", "リンゴ", {"林檎"}},
      // Glossed "one month"; every form of the word, common or not.
      {"month", "一か月", {"いっかげつ", "一ヶ月"}},
      {"need", "必要とする", {"ひつようとする"}},
      // Not the irregular form, nor the out-of-date reading.
      {"eat", "食べる", {"たべる"}},
      {"who", "誰", {"だれ"}},
      // see: the common 見える is "to be seen", and まみえる another word. house: not the suffix.
      {"house", "家", {"いえ"}},
      // 早い is early's meaning, so it answers early.
      {"fast", "速い", {"はやい"}},
      {"early", "早い", {"はやい"}},
      // computer: コンピュータ is コンピューター folded, which needs no list.
      {"after", "の後で／後で", {"あとで"}},
  };
  EXPECT_EQ(OtherSpellings(entries, kEdict), expected);
}

// What the build writes is what the course reads.
TEST(OtherSpellings, FileIsReadAsWritten) {
  const std::vector<SpellingsOf> written = {{"darkness", "暗やみ", {"くらやみ", "暗闇"}},
                                            {"apple", "リンゴ", {"林檎"}}};
  const Spellings read = Spellings::Parse(SpellingsFileBytes(written));
  for (const SpellingsOf& entry : written) {
    const auto spellings = read.Of(entry.word, entry.meaning);
    EXPECT_EQ(std::vector<std::string>(spellings.begin(), spellings.end()), entry.spellings);
  }
  EXPECT_TRUE(read.Of("dark", "暗やみ").empty());
}

TEST(OtherSpellings, EdictIsReadAsCodePage932ReadsItsCharacters) {
  struct Case {
    const char* eucJp;
    std::optional<std::string> utf8;
  };
  const Case cases[] = {
      {"\xB0\xC5\xB0\xC7 [\xA4\xAF\xA4\xE9\xA4\xE4\xA4\xDF] /(n) darkness/",
       "暗闇 [くらやみ] /(n) darkness/"},
      // The wave dash as the data files hold it.
      {"\xA1\xC1\xA4\xAB\xA4\xE9", "～から"},
      {"\x8E\xB1", "ｱ"},
      // JIS X 0212, which code page 932 lacks; a lead byte without its trail byte.
      {"\x8F\xD4\xE3", std::nullopt},
      {"\xB0", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eucJp);
    EXPECT_EQ(EucJpLine(c.eucJp), c.utf8);
  }
}
