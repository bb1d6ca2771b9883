// The dictionary as delivered, checked against its source list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/files/FileIo.h"
#include "core/folder/DataFiles.h"
#include "core/format/DataFormat.h"
#include "core/format/FileNames.h"
#include "core/text/Cp932.h"
#include "drill/Spellings.h"

using namespace core;
using namespace drill;

namespace {

// The capacity that the delivered Kidou.dat gives the tables.
constexpr std::int16_t kDeliveredMaxWords = 10000;

// words.tsv read as plainly as possible, apart from the generator's own reader, so that a fault
// there cannot hide itself: the first two of the four fields of each line.
std::vector<WordRow> SourceList() {
  const FileBytes file = ReadWholeFile(WORD_LIST_PATH);
  EXPECT_TRUE(file.bytes) << WORD_LIST_PATH;
  const std::string bytes = file.bytes.value_or("");
  std::vector<WordRow> entries;
  std::string_view text = bytes;
  while (!text.empty()) {
    const std::string_view line = text.substr(0, text.find('\n'));
    const std::size_t tab = line.find('\t');
    const std::string_view rest = line.substr(tab + 1);
    entries.push_back(
        {std::string(line.substr(0, tab)), std::string(rest.substr(0, rest.find('\t')))});
    text.remove_prefix(std::min(text.size(), line.size() + 1));
  }
  return entries;
}

class DeliveredDictionary : public testing::Test {
 protected:
  void SetUp() override {
    m_.CreateTables(kDeliveredMaxWords);
    m_.AppDir = DELIVERED_BUILD_DIR "/";
    ASSERT_EQ(LoadWords(m_, kDictionaryFile), std::nullopt);
  }

  ModVokaro2 m_;
};

// The entries whose meaning contains any of `marks`, as "word: meaning".
std::vector<std::string> MeaningsHolding(const ModVokaro2& m,
                                         const std::vector<std::string>& marks) {
  std::vector<std::string> found;
  for (int i = 1; i <= m.WordCount; ++i) {
    for (const std::string& mark : marks) {
      if (m.Words(1, i).find(mark) != std::string::npos) {
        found.push_back(m.Words(0, i) + ": " + m.Words(1, i));
        break;
      }
    }
  }
  return found;
}

TEST_F(DeliveredDictionary, FactoryCopyIsIdenticalToTheDictionary) {
  const FileBytes dictionary = ReadWholeFile(DELIVERED_BUILD_DIR "/English.dat");
  const FileBytes factory = ReadWholeFile(DELIVERED_BUILD_DIR "/English.bac");
  ASSERT_TRUE(dictionary.bytes && factory.bytes);
  // Compared by size and first difference: printing two whole dictionaries would bury the fault.
  const std::string& d = *dictionary.bytes;
  const std::string& f = *factory.bytes;
  ASSERT_EQ(f.size(), d.size());
  EXPECT_EQ(std::mismatch(d.begin(), d.end(), f.begin()).first - d.begin(),
            static_cast<std::ptrdiff_t>(d.size()))
      << "offset of the first differing byte";
}

TEST_F(DeliveredDictionary, HeaderRecordComesFirst) {
  EXPECT_EQ(m_.Words(0, 0), "英単語");
  EXPECT_EQ(m_.Words(1, 0), "意味");
}

TEST_F(DeliveredDictionary, EntriesEqualTheSourceListInOrder) {
  const std::vector<WordRow> source = SourceList();
  ASSERT_EQ(m_.WordCount, static_cast<int>(source.size()));
  for (int i = 1; i <= m_.WordCount; ++i) {
    ASSERT_EQ((WordRow{m_.Words(0, i), m_.Words(1, i)}), source[i - 1]) << "words.tsv line " << i;
  }
}

TEST_F(DeliveredDictionary, HoldsAtLeastFourThousandWords) { EXPECT_GE(m_.WordCount, 4000); }

TEST_F(DeliveredDictionary, NoSpellingRepeats) {
  std::set<std::string> seen;
  std::vector<std::string> repeated;
  for (int i = 1; i <= m_.WordCount; ++i) {
    if (!seen.insert(m_.Words(0, i)).second) repeated.push_back(m_.Words(0, i));
  }
  EXPECT_EQ(repeated, std::vector<std::string>{});
}

// A learner answering from the meaning (和→英) must be able to tell which word is asked for.
TEST_F(DeliveredDictionary, NoMeaningRepeats) {
  std::map<std::string, std::string> wordOfMeaning;
  std::vector<std::string> repeated;
  for (int i = 1; i <= m_.WordCount; ++i) {
    const auto [first, added] = wordOfMeaning.emplace(m_.Words(1, i), m_.Words(0, i));
    if (!added) repeated.push_back(first->second + ", " + m_.Words(0, i) + ": " + m_.Words(1, i));
  }
  EXPECT_EQ(repeated, std::vector<std::string>{});
}

TEST_F(DeliveredDictionary, NoMeaningIsEmpty) {
  std::vector<std::string> empty;
  for (int i = 1; i <= m_.WordCount; ++i) {
    if (m_.Words(1, i).empty()) empty.push_back(m_.Words(0, i));
  }
  EXPECT_EQ(empty, std::vector<std::string>{});
}

TEST_F(DeliveredDictionary, NoMeaningIsAListOrCarriesAnExplanation) {
  EXPECT_EQ(MeaningsHolding(m_, {"、", ",", ";", "，", "；", "(", "（"}),
            std::vector<std::string>{});
}

// The other spellings belong to delivered entries, whose word and meaning they are found by.
TEST_F(DeliveredDictionary, SpellingsAreOfDeliveredEntries) {
  const FileBytes file = ReadWholeFile(DELIVERED_BUILD_DIR "/" + std::string(kSpellingsFile));
  ASSERT_TRUE(file.bytes);
  std::set<std::string> entries;
  for (int i = 1; i <= m_.WordCount; ++i) entries.insert(m_.Words(0, i) + "\t" + m_.Words(1, i));
  std::vector<std::string> strangers;
  std::string_view text = *file.bytes;
  while (!text.empty()) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    if (line.starts_with('#')) continue;
    // The word, a tab and the meaning.
    const std::string entry(line.substr(0, line.find('\t', line.find('\t') + 1)));
    if (!entries.contains(entry)) strangers.emplace_back(line);
  }
  EXPECT_EQ(strangers, std::vector<std::string>{});
  const Spellings spellings = Spellings::Parse(*file.bytes);
  const auto darkness = spellings.Of("darkness", "暗やみ");
  EXPECT_EQ(std::set<std::string>(darkness.begin(), darkness.end()),
            (std::set<std::string>{"暗闇", "くらやみ"}));
}

// Read from the source list: in English.dat a double quote would end its text early, so the
// loaded dictionary cannot show one, whatever the generator let through.
TEST(DeliveredSourceList, NoEntryHoldsADoubleQuote) {
  std::vector<std::string> quoted;
  for (const WordRow& entry : SourceList()) {
    if ((entry[0] + entry[1]).find('"') != std::string::npos) {
      quoted.push_back(entry[0] + ": " + entry[1]);
    }
  }
  EXPECT_EQ(quoted, std::vector<std::string>{});
}

TEST(DeliveredSourceList, EveryMeaningIsWrittenInCodePage932) {
  // A character outside code page 932, or one it would turn into a look-alike, cannot reach the
  // files as written.
  std::vector<std::string> outside;
  for (const WordRow& entry : SourceList()) {
    const Cp932Result encoded = EncodeCp932(entry[1]);
    if (!encoded.text || DecodeCp932(*encoded.text).text != entry[1]) {
      outside.push_back(entry[0] + ": " + entry[1]);
    }
  }
  EXPECT_EQ(outside, std::vector<std::string>{});
}

}  // namespace
