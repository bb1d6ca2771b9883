/*
 * Draws a length first and then that many letters or pieces from the caller's generator, so an
 * added or reordered draw changes all later text; it also makes the folder for the files.
 */
#include "bench/core/RandomWords.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

namespace {

// Pieces must exist in code page 932, which the import benchmark also writes.
const char* const kPieces[] = {"りんご", "食べる", "速い", "学校",   "先生", "勉強する", "美しい",
                               "本",     "読む",   "走る", "静かな", "天気", "ソース",   "表現",
                               "能力",   "①",      "髙い", "～",     "ｶﾅ",   "、",       ", "};

}  // namespace

std::string RandomWord(std::mt19937& random) {
  std::string word;
  const int letters = 3 + static_cast<int>(random() % 10);
  for (int k = 0; k < letters; ++k) word += static_cast<char>('a' + random() % 26);
  return word;
}

std::string RandomMeaning(std::mt19937& random) {
  std::string meaning;
  const int pieces = 1 + static_cast<int>(random() % 4);
  for (int k = 0; k < pieces; ++k) meaning += kPieces[random() % std::size(kPieces)];
  return meaning;
}

std::string MakeBenchFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "ProVokaro2-bench-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern then names the real folder.
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern + "/";
}
