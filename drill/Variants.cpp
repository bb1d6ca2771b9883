#include "drill/Variants.h"

#include <array>
#include <vector>

#include "core/text/Utf8.h"

namespace drill {

using namespace core;

namespace {

using Text = std::vector<char32_t>;

constexpr char32_t kIdeographicSpace = U'\u3000';
constexpr char32_t kLongVowel = U'ー';
constexpr std::string_view kAlternativeMark = "／";

// The text's characters. The texts compared are UTF-8 that code page 932 has given back or
// that the build wrote; a byte that starts no character stands for itself all the same.
Text Decode(std::string_view text) {
  Text characters;
  characters.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1 || i + length > text.size()) {
      characters.push_back(lead);
      ++i;
      continue;
    }
    char32_t c = lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    characters.push_back(c);
    i += length;
  }
  return characters;
}

std::string Encode(const Text& characters) {
  std::string text;
  text.reserve(characters.size() * 3);
  for (const char32_t c : characters) text += Utf8Of(c);
  return text;
}

// U+FF61 to U+FF9F, the half-width forms of code page 932's single bytes A1 to DF, in full width.
constexpr std::array<char32_t, 0x3F> kHalfWidthKana = {
    U'。', U'「', U'」', U'、', U'・', U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ',
    U'ョ', U'ッ', U'ー', U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ', U'キ', U'ク', U'ケ', U'コ',
    U'サ', U'シ', U'ス', U'セ', U'ソ', U'タ', U'チ', U'ツ', U'テ', U'ト', U'ナ', U'ニ', U'ヌ',
    U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ', U'ホ', U'マ', U'ミ', U'ム', U'メ', U'モ', U'ヤ',
    U'ユ', U'ヨ', U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ', U'ン', U'゛', U'゜'};
constexpr char32_t kHalfWidthVoiced = U'\uFF9E';
constexpr char32_t kHalfWidthSemiVoiced = U'\uFF9F';

// ハ, ヒ, フ, ヘ and ホ, whose semi-voiced forms (パ) lie two characters on.
bool TakesSemiVoicedMark(char32_t c) { return c >= U'ハ' && c <= U'ホ' && (c - U'ハ') % 3 == 0; }

// カ to チ every other character, ツ, テ and ト, and ハ to ホ, whose voiced forms (ガ) come next.
bool TakesVoicedMark(char32_t c) {
  const bool kaToChi = c >= U'カ' && c <= U'チ' && (c - U'カ') % 2 == 0;
  return kaToChi || c == U'ツ' || c == U'テ' || c == U'ト' || TakesSemiVoicedMark(c);
}

// Full-width ASCII and the ideographic blank in ASCII.
char32_t HalfWidthAscii(char32_t c) {
  if (c >= U'！' && c <= U'～') return c - U'！' + U'!';
  return c == kIdeographicSpace ? U' ' : c;
}

// Full-width ASCII and the ideographic blank in ASCII; half-width katakana in full width, a
// half-width voiced mark joined to the kana before it (ｶﾞ is ガ, ｳﾞ is ヴ).
Text FoldWidth(const Text& text) {
  Text folded;
  folded.reserve(text.size());
  for (const char32_t c : text) {
    if (HalfWidthAscii(c) != c) {
      folded.push_back(HalfWidthAscii(c));
    } else if (c == kHalfWidthVoiced && !folded.empty() && folded.back() == U'ウ') {
      folded.back() = U'ヴ';
    } else if (c == kHalfWidthVoiced && !folded.empty() && TakesVoicedMark(folded.back())) {
      folded.back() += 1;
    } else if (c == kHalfWidthSemiVoiced && !folded.empty() && TakesSemiVoicedMark(folded.back())) {
      folded.back() += 2;
    } else if (c >= U'｡' && c <= kHalfWidthSemiVoiced) {
      folded.push_back(kHalfWidthKana[c - U'｡']);
    } else {
      folded.push_back(c);
    }
  }
  return folded;
}

void TrimBlanks(Text& text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == U' ') --end;
  std::size_t begin = 0;
  while (begin < end && text[begin] == U' ') ++begin;
  text = Text(text.begin() + static_cast<std::ptrdiff_t>(begin),
              text.begin() + static_cast<std::ptrdiff_t>(end));
}

bool IsHiragana(char32_t c) { return c >= U'ぁ' && c <= U'ゖ'; }

// The small kana, which share a mora with the kana before them.
bool IsSmallKana(char32_t c) {
  constexpr std::u32string_view kSmall = U"ぁぃぅぇぉゃゅょゎゕゖ";
  return kSmall.find(c) != std::u32string_view::npos;
}

// A kana word of two morae or more is written with or without its final long-vowel mark
// (コンピューター, コンピュータ); a shorter one is another word without it (カー, カ).
void DropFinalLongVowels(Text& text) {
  Text kept;
  kept.reserve(text.size());
  std::size_t morae = 0;  // the morae of the kana run that `kept` ends in
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const bool endsRun =
        i + 1 == text.size() || !(IsHiragana(text[i + 1]) || text[i + 1] == kLongVowel);
    if (c == kLongVowel && endsRun && morae >= 2) continue;
    if (IsHiragana(c)) {
      if (!IsSmallKana(c)) ++morae;
    } else if (c != kLongVowel) {
      morae = 0;
    }
    kept.push_back(c);
  }
  text = std::move(kept);
}

}  // namespace

std::string FoldMeaning(std::string_view text) {
  Text folded = FoldWidth(Decode(text));
  for (char32_t& c : folded) {
    if (c >= U'ァ' && c <= U'ヶ') c -= U'ァ' - U'ぁ';
  }
  TrimBlanks(folded);
  while (!folded.empty() && (folded.back() == U'。' || folded.back() == U'!')) {
    folded.pop_back();
    TrimBlanks(folded);
  }
  DropFinalLongVowels(folded);
  return Encode(folded);
}

std::string FoldWord(std::string_view text) {
  Text folded = Decode(text);
  for (char32_t& c : folded) c = HalfWidthAscii(c);
  TrimBlanks(folded);
  return Encode(folded);
}

std::vector<std::string_view> Alternatives(std::string_view meaning) {
  std::vector<std::string_view> alternatives;
  for (std::size_t begin = 0;;) {
    const std::size_t mark = meaning.find(kAlternativeMark, begin);
    alternatives.push_back(meaning.substr(begin, mark - begin));
    if (mark == std::string_view::npos) return alternatives;
    begin = mark + kAlternativeMark.size();
  }
}

bool WritesMeaning(std::string_view meaning, std::string_view folded) {
  if (FoldMeaning(meaning) == folded) return true;
  if (meaning.find(kAlternativeMark) == std::string_view::npos) return false;
  for (const std::string_view alternative : Alternatives(meaning)) {
    if (FoldMeaning(alternative) == folded) return true;
  }
  return false;
}

bool ShareAMeaning(std::string_view first, std::string_view second) {
  if (WritesMeaning(second, FoldMeaning(first))) return true;
  if (first.find(kAlternativeMark) == std::string_view::npos) return false;
  for (const std::string_view alternative : Alternatives(first)) {
    if (WritesMeaning(second, FoldMeaning(alternative))) return true;
  }
  return false;
}

}  // namespace drill
