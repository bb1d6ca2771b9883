#include "data/OtherSpellings.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "core/text/Cp932.h"
#include "drill/Variants.h"

using namespace core;
using namespace drill;

namespace {

// A two-byte character of JIS X 0208 in EUC-JP, its row and cell each with the high bit set, and
// the same character in Shift_JIS, which code page 932 extends.
void ShiftJisOf(unsigned char lead, unsigned char trail, std::string& out) {
  const unsigned row = lead - 0x80u;
  const unsigned cell = trail - 0x80u;
  const unsigned first = (row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0);
  const unsigned second = cell + (row % 2 == 1 ? (cell >= 0x60 ? 0x20 : 0x1F) : 0x7E);
  out += static_cast<char>(first);
  out += static_cast<char>(second);
}

bool IsEucByte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }

// The tags EDICT puts first on a form's senses that tell of the form rather than the word.
constexpr std::array<std::string_view, 8> kFormTags = {"iK", "ik",    "oK",    "ok",
                                                       "io", "ateji", "gikun", "uK"};
// Of those, the forms that are irregular or out of date: no way a dictionary writes the word now.
constexpr std::array<std::string_view, 4> kIrregularTags = {"iK", "ik", "oK", "ok"};
// A sense of these parts of speech is part of a word, never a word on its own: 家 read け is the
// 家 of 徳川家, which no learner writes for "house".
constexpr std::array<std::string_view, 5> kAffixTags = {"suf", "pref", "n-suf", "n-pref", "ctr"};

template <std::size_t N>
bool IsOneOf(std::string_view text, const std::array<std::string_view, N>& set) {
  return std::find(set.begin(), set.end(), text) != set.end();
}

struct EdictForm {
  std::string head;
  std::string reading;  // empty where the head is kana
  // The reading and the senses without the form's own tags: the same for every form of a word.
  std::string word;
  bool common = false;
  bool irregular = false;
};

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t begin = 0;;) {
    const std::size_t end = text.find(separator, begin);
    parts.push_back(text.substr(begin, end - begin));
    if (end == std::string_view::npos) return parts;
    begin = end + 1;
  }
}

// "暗闇 [くらやみ] /(n) darkness/the dark/(P)/"; nothing for a line of another shape.
std::optional<EdictForm> ParseForm(std::string_view line) {
  EdictForm form;
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  form.head = line.substr(0, space);
  std::string_view rest = line.substr(space + 1);
  if (rest.starts_with('[')) {
    const std::size_t close = rest.find("] ");
    if (close == std::string_view::npos) return std::nullopt;
    form.reading = rest.substr(1, close - 1);
    rest.remove_prefix(close + 2);
  }
  if (!rest.starts_with('/') || !rest.ends_with('/') || rest.size() < 2) return std::nullopt;
  std::vector<std::string_view> senses = Split(rest.substr(1, rest.size() - 2), '/');
  // The form's tags come first, each in brackets of its own: "(ok) (n) (1) apple".
  std::string_view& first = senses.front();
  while (first.starts_with('(')) {
    const std::size_t close = first.find(')');
    if (close == std::string_view::npos) break;
    const std::vector<std::string_view> tags = Split(first.substr(1, close - 1), ',');
    if (!std::all_of(tags.begin(), tags.end(), [](auto tag) { return IsOneOf(tag, kFormTags); })) {
      break;
    }
    form.irregular |= std::any_of(tags.begin(), tags.end(),
                                  [](auto tag) { return IsOneOf(tag, kIrregularTags); });
    first.remove_prefix(std::min(first.size(), close + 2));
  }
  form.word = form.reading.empty() ? form.head : form.reading;
  for (const std::string_view sense : senses) {
    if (sense == "(P)") {
      form.common = true;
      continue;
    }
    form.word.append(1, '/').append(sense);
  }
  return form;
}

// A gloss as the English word it stands for: without explanations in brackets or tags in braces,
// in lower case, and without the "to" of a verb or an article before it.
std::string Headword(std::string_view gloss) {
  std::string text;
  int depth = 0;
  for (const char c : gloss) {
    if (c == '(' || c == '{') {
      ++depth;
    } else if ((c == ')' || c == '}') && depth > 0) {
      --depth;
    } else if (depth == 0 && !(c == ' ' && (text.empty() || text.back() == ' '))) {
      text += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  for (const std::string_view before : {"to ", "a ", "an ", "the ", "one "}) {
    if (text.starts_with(before)) return text.substr(before.size());
  }
  return text;
}

// Whether a form's senses (EdictForm::word, after its reading) gloss `english`, a word in lower
// case, in a sense that is a word of its own. A sense starts with its parts of speech, in
// brackets before its first gloss: "(suf) house (e.g. of Tokugawa)/family/(n) (1) ...".
bool Glosses(std::string_view senses, std::string_view english) {
  bool affix = false;
  const std::vector<std::string_view> glosses = Split(senses, '/');
  for (auto gloss = glosses.begin() + 1; gloss != glosses.end(); ++gloss) {
    if (gloss->starts_with('(')) {
      const std::vector<std::string_view> tags = Split(gloss->substr(1, gloss->find(')') - 1), ',');
      affix =
          std::all_of(tags.begin(), tags.end(), [](auto tag) { return IsOneOf(tag, kAffixTags); });
    }
    if (!affix && Headword(*gloss) == english) return true;
  }
  return false;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

class Edict {
 public:
  explicit Edict(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      std::optional<EdictForm> form = ParseForm(line);
      if (!form || form->irregular) continue;
      const std::size_t at = forms_.size();
      byForm_[FoldMeaning(form->head)].push_back(at);
      if (!form->reading.empty()) byForm_[FoldMeaning(form->reading)].push_back(at);
      byWord_[form->word].push_back(at);
      forms_.push_back(std::move(*form));
    }
  }

  // Every way EDICT writes the word that `meaning` writes as the meaning of the English `word`.
  std::vector<std::string> Spellings(std::string_view word, std::string_view meaning) const {
    const auto found = byForm_.find(FoldMeaning(meaning));
    if (found == byForm_.end()) return {};
    const std::string english = Lower(word);
    std::vector<std::size_t> glossed;
    bool commonForm = false;
    for (const std::size_t at : found->second) {
      const EdictForm& form = forms_[at];
      commonForm |= form.common;
      if (Glosses(form.word, english)) glossed.push_back(at);
    }
    const bool commonGlossed =
        std::any_of(glossed.begin(), glossed.end(), [&](auto at) { return forms_[at].common; });
    if (commonForm && !commonGlossed) return {};
    std::vector<std::string> spellings;
    for (const std::size_t at : glossed) {
      if (commonGlossed && !forms_[at].common) continue;
      for (const std::size_t same : byWord_.at(forms_[at].word)) {
        spellings.push_back(forms_[same].head);
        if (!forms_[same].reading.empty()) spellings.push_back(forms_[same].reading);
      }
    }
    return spellings;
  }

 private:
  std::vector<EdictForm> forms_;
  // By the folded head and the folded reading.
  std::unordered_map<std::string, std::vector<std::size_t>> byForm_;
  std::unordered_map<std::string, std::vector<std::size_t>> byWord_;
};

}  // namespace

std::optional<std::string> EucJpLine(std::string_view line) {
  std::string shiftJis;
  shiftJis.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    const auto next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
    if (byte < 0x80) {
      shiftJis += static_cast<char>(byte);
    } else if (byte == 0x8E && next >= 0xA1 && next <= 0xDF) {
      // Half-width katakana, a single byte in Shift_JIS.
      shiftJis += static_cast<char>(next);
      ++i;
    } else if (IsEucByte(byte) && IsEucByte(next)) {
      ShiftJisOf(byte, next, shiftJis);
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return DecodeCp932(shiftJis).text;
}

std::vector<SpellingsOf> OtherSpellings(const std::vector<WordRow>& entries,
                                        const std::vector<std::string>& edict) {
  const Edict dictionary(edict);
  // Whatever a delivered meaning writes, folded: a spelling of one of them answers that one, and
  // a spelling of the meaning itself needs no list.
  std::unordered_set<std::string> meanings;
  for (const auto& [word, meaning] : entries) {
    meanings.insert(FoldMeaning(meaning));
    for (const std::string_view alternative : Alternatives(meaning)) {
      meanings.insert(FoldMeaning(alternative));
    }
  }
  std::vector<SpellingsOf> found;
  for (const auto& [word, meaning] : entries) {
    SpellingsOf entry{word, meaning, {}};
    std::unordered_set<std::string> folded;
    for (const std::string_view alternative : Alternatives(meaning)) {
      for (std::string& spelling : dictionary.Spellings(word, alternative)) {
        std::string key = FoldMeaning(spelling);
        if (meanings.contains(key) || !folded.insert(std::move(key)).second) continue;
        entry.spellings.push_back(std::move(spelling));
      }
    }
    if (!entry.spellings.empty()) found.push_back(std::move(entry));
  }
  return found;
}

std::string SpellingsFileBytes(const std::vector<SpellingsOf>& spellings) {
  std::string bytes =
      "# The other spellings of the delivered meanings: a word, its meaning and the spellings, "
      "separated by tabs.\n"
      "# From EDICT, the Japanese-English dictionary of the Electronic Dictionary Research and\n"
      "# Development Group (http://www.edrdg.org/), under the Group's licence, Creative Commons\n"
      "# Attribution-ShareAlike 3.0, which EDICT-licence.txt beside this file holds.\n";
  for (const SpellingsOf& entry : spellings) {
    bytes.append(entry.word).append(1, '\t').append(entry.meaning);
    for (const std::string& spelling : entry.spellings) bytes.append(1, '\t').append(spelling);
    bytes.append(1, '\n');
  }
  return bytes;
}
