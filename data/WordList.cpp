/*
 * Reads the tab-separated word list line by line into rows of a word and a meaning, and turns
 * accepted rows into the bytes of the dictionary file. Parsing stops at the first line that breaks
 * a rule: what a line shows by itself is checked first, then what depends on earlier lines, which
 * are remembered in two maps from a text to its line number. An error carries a line, a problem
 * and a detail whose meaning depends on the problem, and the message for the editor is built from
 * those. The writer expects rows that have come through the parser, since it asserts their count
 * and that they can be stored.
 */
#include "WordList.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <unordered_map>
#include <utility>

#include "core/tables/Entries.h"
#include "core/tables/ModVokaro2.h"
#include "core/text/Utf8.h"

using namespace core;

namespace {

// Marks that turn one meaning into several, or add an explanation to it.
constexpr std::array<std::string_view, 5> kListSeparators = {"、", ",", ";", "，", "；"};
// The closing marks are listed as well as the opening ones, so a stray bracket without its partner
// is refused too.
constexpr std::array<std::string_view, 4> kBrackets = {"(", ")", "（", "）"};

// The word classes the list uses; each has its written rule in data/README.md.
enum class WordClass { Noun, Verb, Adjective, Adverb, Other };

// Ties the class as written in the third field to the group whose rule the meaning is held to.
struct ClassName {
  std::string_view name;
  WordClass wordClass;
};
// Several names share a rule: species is checked as a noun, and the names from pron to num have no
// rule on the ending. The array size must equal the number of names, because a spare element would
// have an empty name and so accept an empty class field. The message for UnknownClass in Describe
// spells the names out by hand and has to change with this table.
constexpr std::array<ClassName, 12> kClasses = {{{"noun", WordClass::Noun},
                                                 {"verb", WordClass::Verb},
                                                 {"adj", WordClass::Adjective},
                                                 {"adv", WordClass::Adverb},
                                                 {"species", WordClass::Noun},
                                                 {"pron", WordClass::Other},
                                                 {"det", WordClass::Other},
                                                 {"prep", WordClass::Other},
                                                 {"conj", WordClass::Other},
                                                 {"aux", WordClass::Other},
                                                 {"interj", WordClass::Other},
                                                 {"num", WordClass::Other}}};

// The dictionary form of a Japanese verb ends in a kana of the u row. A few English verbs are
// said in Japanese with an adjective (want=欲しい, like=好きだ), so its predicate endings count.
constexpr std::array<std::string_view, 12> kVerbEndings = {"う", "く", "ぐ", "す", "ず", "つ",
                                                           "ぬ", "ぶ", "む", "る", "い", "だ"};
// The progressive and stative forms a verb must not be given in (wear=着ている).
constexpr std::array<std::string_view, 2> kNotDictionaryForm = {"ている", "ていた"};
// The forms that stand before a noun: 美しい, 重要な, 木製の, a clause such as 役に立つ or
// 人気のある, and for an adjective of state made from a verb its past form 疲れた or 死んだ, as in
// 疲れた人. One form for every such adjective, so never the stative 疲れている nor the te form
// 怖がって.
constexpr std::array<std::string_view, 15> kAttributiveEndings = {
    "い", "な", "の", "た", "だ", "う", "く", "ぐ", "す", "ず", "つ", "ぬ", "ぶ", "む", "る"};
// Needed beside the endings above because ている ends in る, which they accept: 疲れている would pass
// without it. The te form 怖がって needs no entry, since て is not among the accepted endings.
constexpr std::array<std::string_view, 1> kNotAttributiveForm = {"ている"};
// い is left out, so an adverb such as たいてい passes while 静かな is refused.
constexpr std::array<std::string_view, 2> kAdjectiveLikeEndings = {"な", "の"};

// Spellings the list writes one way only, because the learner must type the meaning exactly:
// よい in kana, the helper verbs after て in kana (持ってくる, ついていく), and "we" of a loanword
// as ウェ (ウェブサイト, ウェスト).
struct Variant {
  // Looked for anywhere in the meaning, not just at its end. It is also the detail of the error,
  // by which Describe finds the entry again.
  std::string_view written;
  std::string_view instead;
};
// The helper verbs are listed with the て before them, so 持って来る is refused but 来る alone is not.
constexpr std::array<Variant, 8> kVariants = {{{"良い", "よい"},
                                               {"良く", "よく"},
                                               {"て来る", "てくる"},
                                               {"て行く", "ていく"},
                                               {"て見る", "てみる"},
                                               {"て置く", "ておく"},
                                               {"て下さい", "てください"},
                                               {"ウエ", "ウェ"}}};

// Compares bytes, which is enough in UTF-8: a whole character at the end of the bytes is also the
// last character of the text.
template <std::size_t N>
bool EndsInAny(std::string_view text, const std::array<std::string_view, N>& endings) {
  for (const std::string_view ending : endings) {
    if (text.ends_with(ending)) return true;
  }
  return false;
}

// The cast matters where char is signed: the bytes of Japanese text in UTF-8 would be negative
// there, so less than 0x20, and every Japanese meaning would be refused.
bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// The text must not be empty, because front() and back() need a character; CheckEntry refuses
// empty fields first. The ideographic space takes three bytes in UTF-8, so it is compared as a
// string and not as a char.
bool HasOuterSpace(std::string_view text) {
  constexpr std::string_view kIdeographicSpace = "\u3000";
  return text.front() == ' ' || text.back() == ' ' || text.starts_with(kIdeographicSpace) ||
         text.ends_with(kIdeographicSpace);
}

// The stop is that of an abbreviation (P.E., Mr.).
bool IsWordCharacter(char c) {
  // Digits and every byte of a character outside ASCII fail here, so "café" is refused at its é.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '-' || c == '\'' ||
         c == '.';
}

// The first character of `written` that differs in `stored`. Code page 932 maps character for
// character, so both texts hold the same number of characters.
std::string_view FirstChangedCharacter(std::string_view written, std::string_view stored) {
  // The two texts stay in step because both move on only past a character they share. The caller
  // must pass texts that differ: equal ones run the loop to its end and into the assertion.
  while (!written.empty()) {
    const std::string_view w = CharacterAt(written, 0);
    const std::string_view s = CharacterAt(stored, 0);
    if (w != s) return w;
    written.remove_prefix(w.size());
    stored.remove_prefix(s.size());
  }
  assert(false && "the texts are equal");
  return {};
}

// Storing comes first, as the comparison after it needs the converted text. Once that comparison
// has passed, the meaning is known to come back from code page 932 unchanged, which
// DictionaryFileBytes relies on.
std::optional<WordListError> CheckMeaning(std::string_view meaning, int line) {
  const StorableText stored = ToStorable(meaning);
  if (!stored.text) return WordListError{line, WordListProblem::Unstorable, stored.refused};
  if (*stored.text != meaning) {
    return WordListError{line, WordListProblem::ChangedWhenStored,
                         std::string(FirstChangedCharacter(meaning, *stored.text))};
  }
  // The separator reported is the first in the table, not the first in the text: for "a;b、c" the
  // detail is 、.
  for (const std::string_view separator : kListSeparators) {
    if (meaning.find(separator) != std::string_view::npos) {
      return WordListError{line, WordListProblem::ListSeparator, std::string(separator)};
    }
  }
  for (const std::string_view bracket : kBrackets) {
    if (meaning.find(bracket) != std::string_view::npos) {
      return WordListError{line, WordListProblem::Bracket, std::string(bracket)};
    }
  }
  return std::nullopt;
}

// The rule of the word class for the meaning, where a rule can be read off the meaning.
std::optional<WordListError> CheckClassRule(std::string_view meaning, std::string_view className,
                                            WordClass wordClass, int line) {
  // The variants are checked before the class is looked at, so they are refused in the classes
  // without an ending rule as well.
  for (const Variant& variant : kVariants) {
    if (meaning.find(variant.written) != std::string_view::npos) {
      return WordListError{line, WordListProblem::VariantSpelling, std::string(variant.written)};
    }
  }
  switch (wordClass) {
    case WordClass::Verb:
      // Both tests are needed: 着て fails the first, while 着ている ends in る, passes it and is caught
      // only by the second.
      if (!EndsInAny(meaning, kVerbEndings) || EndsInAny(meaning, kNotDictionaryForm)) {
        return WordListError{line, WordListProblem::NotDictionaryForm, {}};
      }
      break;
    case WordClass::Adjective:
      if (!EndsInAny(meaning, kAttributiveEndings) || EndsInAny(meaning, kNotAttributiveForm)) {
        return WordListError{line, WordListProblem::NotAttributiveForm, {}};
      }
      break;
    case WordClass::Adverb:
      if (EndsInAny(meaning, kAdjectiveLikeEndings)) {
        return WordListError{line, WordListProblem::AdjectiveMeaning, {}};
      }
      break;
    case WordClass::Noun:
    case WordClass::Other:
      break;
  }
  // An adjective can get this far with する, because る is one of its accepted endings, so the test
  // stands after the switch and covers nouns, adjectives and adverbs together. 勉強する as a noun is
  // refused here. The detail is the class as written, so an animal is reported as "species" and
  // not as "noun".
  if (wordClass != WordClass::Verb && wordClass != WordClass::Other && meaning.ends_with("する")) {
    return WordListError{line, WordListProblem::VerbMeaning, std::string(className)};
  }
  return std::nullopt;
}

// The class is not kept, because it serves only to check the meaning; the level is kept until
// ParseWordList has checked the order of the blocks.
struct ListEntry {
  WordRow row;
  bool senior = false;
};

// Fills `entry` only when the whole line is good; on an error it stays as it was. The order of the
// checks matters, since later ones build on earlier ones, and it also decides which problem is
// reported for a line that has several.
std::optional<WordListError> CheckEntry(std::string_view text, int line, ListEntry& entry) {
  // ParseWordList cuts at the line feed only, so a line ending in CR LF still has its CR, which
  // would make the last field "junior\r", an unknown level.
  if (text.ends_with('\r')) text.remove_suffix(1);
  std::vector<std::string_view> fields;
  // The last field is the one for which no tab is found: substr then takes the rest and the loop
  // ends. An empty line gives one empty field and a tab at the end of a line gives an empty extra
  // one, so "ice\t氷\tnoun\tjunior\t" has five fields and is refused further down for its empty
  // mark.
  for (std::size_t tab = 0; tab != std::string_view::npos;) {
    tab = text.find('\t');
    fields.push_back(text.substr(0, tab));
    text.remove_prefix(tab == std::string_view::npos ? text.size() : tab + 1);
  }
  if (fields.size() != 4 && fields.size() != 5) {
    return WordListError{line, WordListProblem::NotFourFields, {}};
  }
  const std::string_view word = fields[0], meaning = fields[1], className = fields[2],
                         level = fields[3];
  // The other fields need no such test, because they must equal one of a few fixed words.
  if (HasControlCharacter(word) || HasControlCharacter(meaning)) {
    return WordListError{line, WordListProblem::ControlCharacter, {}};
  }
  if (word.empty()) return WordListError{line, WordListProblem::EmptyWord, {}};
  if (meaning.empty()) return WordListError{line, WordListProblem::EmptyMeaning, {}};
  if (HasOuterSpace(word) || HasOuterSpace(meaning)) {
    return WordListError{line, WordListProblem::OuterSpace, {}};
  }
  // Every byte before the first refused one is ASCII, so that byte starts a character.
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!IsWordCharacter(word[i])) {
      return WordListError{line, WordListProblem::NotEnglishLetters,
                           std::string(CharacterAt(word, i))};
    }
  }
  if (auto error = CheckMeaning(meaning, line)) return error;
  // The name must match exactly, so "Noun" or "noun " is unknown.
  const auto known = std::find_if(kClasses.begin(), kClasses.end(),
                                  [&](const ClassName& c) { return c.name == className; });
  if (known == kClasses.end()) {
    return WordListError{line, WordListProblem::UnknownClass, std::string(className)};
  }
  if (level != "junior" && level != "senior") {
    return WordListError{line, WordListProblem::UnknownLevel, std::string(level)};
  }
  // After this a fifth field can only be the phrase mark, so the number of fields alone tells
  // below whether the entry is marked.
  if (fields.size() == 5 && fields[4] != "phrase") {
    return WordListError{line, WordListProblem::UnknownMark, std::string(fields[4])};
  }
  // Outer spaces have been refused, so a space here stands between words. "ice cream" needs the
  // mark, while a hyphenated "ice-cream" counts as one word and must not have it.
  const bool phrase = word.find(' ') != std::string_view::npos;
  if (phrase != (fields.size() == 5)) {
    return WordListError{
        line, phrase ? WordListProblem::UnmarkedPhrase : WordListProblem::MarkedWord, {}};
  }
  // Comes last because it needs the known class and a meaning that has passed its own checks.
  if (auto error = CheckClassRule(meaning, className, known->wordClass, line)) return error;
  entry = {{std::string(word), std::string(meaning)}, level == "senior"};
  return std::nullopt;
}

// The other form of an adjective stem (大きい against 大きな): the learner could not tell from the
// meaning which of the two words is asked for.
std::optional<std::string> OtherAdjectiveForm(std::string_view meaning) {
  // Swaps the last character only: 大きい gives 大きな and 大きな gives 大きい. Working both ways lets the
  // later of the two lines be caught whichever form comes first. The word class plays no part, so
  // a noun ending in い or な is turned as well, which matters only if the result is a meaning in
  // the list.
  for (const auto& [one, other] : {std::pair{"い", "な"}, std::pair{"な", "い"}}) {
    if (meaning.ends_with(one)) {
      return std::string(meaning.substr(0, meaning.size() - std::string_view(one).size())) + other;
    }
  }
  return std::nullopt;
}

}  // namespace

// Reads `detail` according to the problem: a character, a field, a class, a spelling or a line
// number. The switch has no default, so a new problem needs a case of its own here or its message
// is empty.
std::string Describe(const WordListError& error) {
  const std::string quoted = "\"" + error.detail + "\"";
  switch (error.problem) {
    case WordListProblem::NotFourFields:
      return "expected four fields separated by tabs: the English word, the meaning, the word "
             "class and the level (junior or senior), and \"phrase\" in a fifth for a phrase";
    case WordListProblem::ControlCharacter:
      return "a control character; only one tab may separate the word from the meaning";
    case WordListProblem::EmptyWord:
      return "the English word is empty";
    case WordListProblem::EmptyMeaning:
      return "the meaning is empty";
    case WordListProblem::OuterSpace:
      return "a space before or after the word or the meaning; the learner would have to type it";
    case WordListProblem::NotEnglishLetters:
      return "the English word holds " + quoted +
             "; only letters, spaces, hyphens, apostrophes and stops can be typed as an answer";
    case WordListProblem::Unstorable:
      // Inside the usual quotes a double quote would read as three in a row, so it gets a message
      // that names it.
      if (error.detail == "\"") return "a double quote cannot be stored in the dictionary files";
      return quoted + " cannot be stored in code page 932";
    case WordListProblem::ChangedWhenStored:
      // The character is converted again to show what it would become. That relies on the detail
      // coming from CheckMeaning, where the whole meaning could be stored, so the result has a
      // text to dereference.
      return quoted + " would be stored as \"" + *ToStorable(error.detail).text +
             "\"; write that instead";
    case WordListProblem::ListSeparator:
      return quoted + " separates a list of meanings; give the one most common meaning";
    case WordListProblem::Bracket:
      return quoted + " brackets an explanation; give the meaning alone";
    case WordListProblem::UnknownClass:
      return quoted +
             " is not a word class; write noun, verb, adj, adv, species, pron, det, prep, conj, "
             "aux, interj or num";
    case WordListProblem::UnknownLevel:
      return quoted + " is not a level; write junior or senior";
    case WordListProblem::UnknownMark:
      return quoted + " is no mark; only a phrase has a fifth field, \"phrase\"";
    case WordListProblem::UnmarkedPhrase:
      return "an entry of more than one word is a phrase: mark it with a fifth field, \"phrase\"";
    case WordListProblem::MarkedWord:
      return "the phrase mark on a single word; only an entry of more than one word is a phrase";
    case WordListProblem::NotDictionaryForm:
      return "a verb's meaning is its dictionary form, ending in a kana of the u row (着る, not "
             "着ている)";
    case WordListProblem::NotAttributiveForm:
      return "an adjective's meaning is the form that stands before a noun (美しい, 重要な, "
             "木製の, "
             "役に立つ); one of state made from a verb takes its past form (疲れた, not 疲れている "
             "or 怖がって)";
    case WordListProblem::VerbMeaning:
      return "the meaning ends in する, a verb, but the class is " + error.detail +
             "; give the noun or mark the entry a verb";
    case WordListProblem::AdjectiveMeaning:
      return "an adverb's meaning ends like an adjective; give the adverb (静かに, not 静かな)";
    case WordListProblem::VariantSpelling:
      // The error holds only the refused spelling, so the one to write instead is looked up in the
      // table. The line after the loop serves a detail that is not in it.
      for (const Variant& variant : kVariants) {
        if (variant.written == error.detail) {
          return quoted + " is written \"" + std::string(variant.instead) +
                 "\" throughout the list";
        }
      }
      return quoted + " is a variant spelling";
    case WordListProblem::DuplicateSpelling:
      return "the spelling is already on line " + error.detail + "; keep one entry per spelling";
    case WordListProblem::DuplicateMeaning:
      return "the meaning is already on line " + error.detail +
             "; a learner typing it could not tell which word is asked for, so tell the two "
             "apart or leave one out";
    case WordListProblem::ConfusableMeaning:
      return "the meaning differs only by い against な from line " + error.detail +
             "; tell the two words apart by a distinguishing meaning";
    case WordListProblem::JuniorAfterSenior:
      return "a junior entry among the senior ones, which begin on line " + error.detail +
             "; the junior entries come first";
    case WordListProblem::TooManyEntries:
      return "more than " + std::to_string(kMax16) + " entries, more than the program can count";
  }
  return {};
}

// Changes `list` only on success; after an error it holds what it held before. An empty text is a
// good list without entries.
std::optional<WordListError> ParseWordList(std::string_view text, WordList& list) {
  std::vector<WordRow> read;
  std::unordered_map<std::string, int> lineOfWord;
  std::unordered_map<std::string, int> lineOfMeaning;
  int seniorFrom = 0;
  int line = 0;
  // Each line must be an entry, blank lines and comments included in what is refused, so line n is
  // entry n; the junior count below depends on that. A line feed at the very end does not start
  // another line.
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    const std::string_view lineText = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    ListEntry entry;
    if (auto error = CheckEntry(lineText, line, entry)) return error;
    const auto& [word, meaning] = entry.row;
    // emplace leaves an existing entry alone, so the map keeps the first line of a word and
    // `first` points to it. The comparison is exact: "Polish" and "polish" are two spellings.
    if (const auto [first, added] = lineOfWord.emplace(word, line); !added) {
      return WordListError{line, WordListProblem::DuplicateSpelling, std::to_string(first->second)};
    }
    if (const auto [first, added] = lineOfMeaning.emplace(meaning, line); !added) {
      return WordListError{line, WordListProblem::DuplicateMeaning, std::to_string(first->second)};
    }
    // The meaning itself is already in the map, but its other form always differs from it, so a
    // line cannot clash with itself.
    if (const auto other = OtherAdjectiveForm(meaning)) {
      if (const auto found = lineOfMeaning.find(*other); found != lineOfMeaning.end()) {
        return WordListError{line, WordListProblem::ConfusableMeaning,
                             std::to_string(found->second)};
      }
    }
    // 0 stands for no senior entry yet, which works because lines count from 1.
    if (entry.senior && seniorFrom == 0) seniorFrom = line;
    if (!entry.senior && seniorFrom != 0) {
      return WordListError{line, WordListProblem::JuniorAfterSenior, std::to_string(seniorFrom)};
    }
    // `word` and `meaning` refer into this row, so it is moved only after their last use; the maps
    // hold copies of their own.
    read.push_back(std::move(entry.row));
  }
  if (read.size() > static_cast<std::size_t>(kMax16)) {
    return WordListError{0, WordListProblem::TooManyEntries, {}};
  }
  list.entries = std::move(read);
  list.juniorCount =
      seniorFrom == 0 ? list.entries.size() : static_cast<std::size_t>(seniorFrom - 1);
  return std::nullopt;
}

// The limit is asserted because the count is cast to 16 bits below, where a larger one would not
// fit.
std::string DictionaryFileBytes(const std::vector<WordRow>& entries) {
  assert(entries.size() <= static_cast<std::size_t>(kMax16));
  ModVokaro2 m;
  m.CreateTables(static_cast<std::int16_t>(entries.size()));
  // Row 0 holds the header, so the entries take rows 1 to entries.size().
  m.Words(0, 0) = kHeaderWord;
  m.Words(1, 0) = kHeaderMeaning;
  for (const WordRow& entry : entries) {
    // Raised before the writes, so the first entry goes to row 1 and leaves the header alone.
    // After the loop it equals the number of entries, without the header, and is passed on as
    // such.
    ++m.WordCount;
    m.Words(0, m.WordCount) = entry[0];
    m.Words(1, m.WordCount) = entry[1];
  }
  std::optional<std::string> bytes = DictionaryBytes(m.Words, m.WordCount);
  // ParseWordList has let through only texts that store unchanged.
  assert(bytes);
  return std::move(*bytes);
}
