#include "WordList.h"

#include <array>
#include <cassert>
#include <unordered_map>

#include "core/Entries.h"
#include "core/ModVokaro2.h"
#include "core/Utf8.h"

namespace {

// Marks that turn one meaning into several, or add an explanation to it.
constexpr std::array<std::string_view, 5> kListSeparators = {"、", ",", ";", "，", "；"};
constexpr std::array<std::string_view, 4> kBrackets = {"(", ")", "（", "）"};

bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

bool HasOuterSpace(std::string_view text) {
  constexpr std::string_view kIdeographicSpace = "\u3000";
  return text.front() == ' ' || text.back() == ' ' || text.starts_with(kIdeographicSpace) ||
         text.ends_with(kIdeographicSpace);
}

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '-' || c == '\'';
}

// The first character of `written` that differs in `stored`. Code page 932 maps character for
// character, so both texts hold the same number of characters.
std::string_view FirstChangedCharacter(std::string_view written, std::string_view stored) {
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

std::optional<WordListError> CheckMeaning(std::string_view meaning, int line) {
  const StorableText stored = ToStorable(meaning);
  if (!stored.text) return WordListError{line, WordListProblem::Unstorable, stored.refused};
  if (*stored.text != meaning) {
    return WordListError{line, WordListProblem::ChangedWhenStored,
                         std::string(FirstChangedCharacter(meaning, *stored.text))};
  }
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

std::optional<WordListError> CheckEntry(std::string_view text, int line, WordRow& entry) {
  if (text.ends_with('\r')) text.remove_suffix(1);
  const std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos || text.find('\t', tab + 1) != std::string_view::npos) {
    return WordListError{line, WordListProblem::NotTwoFields, {}};
  }
  const std::string_view word = text.substr(0, tab);
  const std::string_view meaning = text.substr(tab + 1);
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
  entry = {std::string(word), std::string(meaning)};
  return std::nullopt;
}

}  // namespace

std::string Describe(const WordListError& error) {
  const std::string quoted = "\"" + error.detail + "\"";
  switch (error.problem) {
    case WordListProblem::NotTwoFields:
      return "expected the English word, one tab and the meaning";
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
             "; only letters, spaces, hyphens and apostrophes can be typed as an answer";
    case WordListProblem::Unstorable:
      if (error.detail == "\"") return "a double quote cannot be stored in the dictionary files";
      return quoted + " cannot be stored in code page 932";
    case WordListProblem::ChangedWhenStored:
      return quoted + " would be stored as \"" + *ToStorable(error.detail).text +
             "\"; write that instead";
    case WordListProblem::ListSeparator:
      return quoted + " separates a list of meanings; give the one most common meaning";
    case WordListProblem::Bracket:
      return quoted + " brackets an explanation; give the meaning alone";
    case WordListProblem::DuplicateSpelling:
      return "the spelling is already on line " + error.detail + "; keep one entry per spelling";
    case WordListProblem::TooManyEntries:
      return "more than " + std::to_string(kMax16) + " entries, more than the program can count";
  }
  return {};
}

std::optional<WordListError> ParseWordList(std::string_view text, std::vector<WordRow>& entries) {
  std::vector<WordRow> read;
  std::unordered_map<std::string, int> lineOfWord;
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    const std::string_view lineText = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    WordRow entry;
    if (auto error = CheckEntry(lineText, line, entry)) return error;
    const auto [first, added] = lineOfWord.emplace(entry[0], line);
    if (!added) {
      return WordListError{line, WordListProblem::DuplicateSpelling, std::to_string(first->second)};
    }
    read.push_back(std::move(entry));
  }
  if (read.size() > static_cast<std::size_t>(kMax16)) {
    return WordListError{0, WordListProblem::TooManyEntries, {}};
  }
  entries = std::move(read);
  return std::nullopt;
}

std::string DictionaryFileBytes(const std::vector<WordRow>& entries) {
  assert(entries.size() <= static_cast<std::size_t>(kMax16));
  ModVokaro2 m;
  m.CreateTables(static_cast<std::int16_t>(entries.size()));
  m.Words(0, 0) = kHeaderWord;
  m.Words(1, 0) = kHeaderMeaning;
  for (const WordRow& entry : entries) {
    ++m.WordCount;
    m.Words(0, m.WordCount) = entry[0];
    m.Words(1, m.WordCount) = entry[1];
  }
  std::optional<std::string> bytes = DictionaryBytes(m);
  // ParseWordList has let through only texts that store unchanged.
  assert(bytes);
  return std::move(*bytes);
}
