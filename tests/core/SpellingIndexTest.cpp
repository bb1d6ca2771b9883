#include "core/wordlist/SpellingIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace core;

namespace {

// Enough texts that many share a place and the search wraps past the end of the table; every
// spelling twice, and some three times, so that only the first number of each is kept.
TEST(SpellingIndex, GivesTheFirstNumberOfEverySpellingAndNoneForOthers) {
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) texts.push_back("w" + std::to_string(i % 1200));
  SpellingIndex index(texts.size(), [&texts](int i) -> std::string_view {
    return texts[static_cast<std::size_t>(i)];
  });
  std::map<std::string, int> first;
  for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
    first.emplace(texts[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(index.Add(i), first.at(texts[static_cast<std::size_t>(i)])) << texts[i];
  }
  for (const auto& [text, number] : first) EXPECT_EQ(index.Find(text), number) << text;
  for (const std::string absent : {"", "w", "w1200", "W1", "w01"}) {
    EXPECT_EQ(index.Find(absent), std::nullopt) << absent;
  }
}

}  // namespace
