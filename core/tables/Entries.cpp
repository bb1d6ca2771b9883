/*
 * Checks, adds, removes, finds and edits the dictionary's entries in the shared tables. New text
 * passes ToStorable and then the size check before a row changes, so a refusal leaves the tables
 * untouched; AppendStoredEntry skips both checks and relies on its caller for them. Appending and
 * removing keep Words and Kiroku in step, and a change to the rows sets DictionaryBehind.
 */
#include "core/tables/Entries.h"

#include <algorithm>
#include <cassert>

#include "core/files/FileIo.h"
#include "core/format/FileNames.h"
#include "core/tables/DictionarySize.h"
#include "core/text/Ascii.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"

namespace core {

namespace {

// The refused character that starts at byte `offset` of `text`, as StorableText names it.
std::string RefusedAt(std::string_view text, std::size_t offset) {
  const std::optional<char32_t> control = ControlAt(text, offset);
  if (!control) return std::string(CharacterAt(text, offset));
  if (*control == '\r' || *control == '\n') return "改行";
  if (*control == '\t') return "タブ";
  return "制御文字 " + CodeOf(*control);
}

// What English.dat grows by when entry k takes this meaning.
std::int64_t MeaningGrowth(const ModVokaro2& m, std::int16_t k, std::string_view meaning) {
  // The word and the record's frame cancel out. The sizes are unsigned, so they are cast before
  // subtracting: going from 10 bytes to 4 must give -6, which DictionaryFileTakes accepts even
  // beyond the ceiling.
  return static_cast<std::int64_t>(Cp932Size(meaning)) -
         static_cast<std::int64_t>(Cp932Size(m.Words(1, k)));
}

}  // namespace

StorableText ToStorable(std::string_view text) {
  // This search covers the whole text first, so a quote near the end is reported ahead of an
  // earlier character that code page 932 lacks.
  const auto bad = std::find_if(text.begin(), text.end(), RefusedInAnyEncoding);
  if (bad != text.end()) return {std::nullopt, RefusedAt(text, bad - text.begin())};
  Cp932Result stored = StoredCp932(text);
  if (!stored.text) return {std::nullopt, RefusedAt(text, stored.failure.offset)};
  return {std::move(stored.text), {}};
}

std::string Describe(const EntryRefusal& refusal, const ModVokaro2& m) {
  switch (refusal.reason) {
    case RefusalReason::DictionaryFull:
      return "辞書がいっぱいです（最大 " + std::to_string(m.MaxWords) +
             " 語）。\rこれ以上登録できません。";
    case RefusalReason::Unstorable:
      return "「" + refusal.character +
             "」は辞書に保存できない文字です。\rほかの文字に置き換えてください。";
    case RefusalReason::TooLarge:
      return "辞書のファイル「" + std::string(kDictionaryFile) + "」が " +
             std::to_string(kMaxFileBytes >> 20) +
             " MiB を超えて次の起動で読み込めなくなるため、保存できません。\r"
             "長い意味を短くするか、使わない単語を消去してください。";
  }
  return {};
}

std::variant<EntryTexts, EntryRefusal> CheckEntry(const ModVokaro2& m, std::string_view word,
                                                  std::string_view meaning,
                                                  std::int16_t corrected) {
  assert(corrected >= 0 && corrected <= m.WordCount);
  // A correction adds no row, so it passes even when the dictionary is full.
  if (corrected == 0 && m.WordCount >= m.MaxWords) {
    return EntryRefusal{RefusalReason::DictionaryFull, {}};
  }
  StorableText storedWord = ToStorable(word);
  if (!storedWord.text) return EntryRefusal{RefusalReason::Unstorable, storedWord.refused};
  StorableText storedMeaning = ToStorable(meaning);
  if (!storedMeaning.text) return EntryRefusal{RefusalReason::Unstorable, storedMeaning.refused};
  // A new entry costs its whole record: "cat" with "猫" takes 3 + 2 + 7 = 12 bytes. Correcting "猫"
  // to "子猫" costs only the difference, 4 - 2 = 2.
  const std::int64_t growth =
      corrected == 0 ? static_cast<std::int64_t>(RecordSize(*storedWord.text, *storedMeaning.text))
                     : MeaningGrowth(m, corrected, *storedMeaning.text);
  if (!DictionaryFileTakes(m, growth)) return EntryRefusal{RefusalReason::TooLarge, {}};
  return EntryTexts{std::move(*storedWord.text), std::move(*storedMeaning.text)};
}

std::optional<EntryRefusal> AppendEntry(ModVokaro2& m, std::string_view word,
                                        std::string_view meaning) {
  std::variant<EntryTexts, EntryRefusal> checked = CheckEntry(m, word, meaning, 0);
  if (auto* refusal = std::get_if<EntryRefusal>(&checked)) return std::move(*refusal);
  EntryTexts& entry = std::get<EntryTexts>(checked);
  AppendStoredEntry(m, std::move(entry.word), std::move(entry.meaning));
  return std::nullopt;
}

void AppendStoredEntry(ModVokaro2& m, std::string word, std::string meaning) {
  assert(m.WordCount < m.MaxWords);
  // Raising the count first makes n the new last row; row 0 is the header's, so the first entry
  // gets row 1.
  const std::int16_t n = ++m.WordCount;
  m.Words(0, n) = std::move(word);
  m.Words(1, n) = std::move(meaning);
  m.Kiroku(0, n) = n;
  // The row may still hold the states of an entry that RemoveEntry left above WordCount, so they
  // are reset.
  for (int mode = 1; mode <= 4; ++mode) m.Kiroku(mode, n) = StateNew;
  m.DictionaryBehind = true;
}

void RemoveEntry(ModVokaro2& m, std::int16_t k) {
  assert(k >= 1 && k <= m.WordCount);
  // Going upwards copies each row before it is overwritten: removing 2 of 4 moves row 3 to 2, then
  // row 4 to 3.
  for (int i = k; i < m.WordCount; ++i) {
    m.Words.CopyRow(i + 1, i);
    m.Kiroku.CopyRow(i + 1, i);
  }
  --m.WordCount;
  m.DictionaryBehind = true;
}

std::int16_t FindEntry(const ModVokaro2& m, std::string_view text) {
  // An int: a 16-bit counter could never pass a full dictionary's WordCount of 32767.
  for (int i = 1; i <= m.WordCount; ++i) {
    if (m.Words(0, i) == text) return static_cast<std::int16_t>(i);
  }
  return 0;
}

std::int16_t FindEntryIgnoringCase(const ModVokaro2& m, std::string_view text) {
  for (int i = 1; i <= m.WordCount; ++i) {
    if (SameIgnoringAsciiCase(m.Words(0, i), text)) return static_cast<std::int16_t>(i);
  }
  return 0;
}

std::optional<EntryRefusal> SetMeaning(ModVokaro2& m, std::int16_t docNo, std::string_view text) {
  assert(docNo >= 1 && docNo <= m.WordCount);
  StorableText stored = ToStorable(text);
  if (!stored.text) return EntryRefusal{RefusalReason::Unstorable, stored.refused};
  // The growth is measured against the meaning still in the table, so this check has to come
  // before the assignment.
  if (!DictionaryFileTakes(m, MeaningGrowth(m, docNo, *stored.text))) {
    return EntryRefusal{RefusalReason::TooLarge, {}};
  }
  // Storing the same meaning again does not mark the dictionary as changed.
  if (m.Words(1, docNo) != *stored.text) {
    m.Words(1, docNo) = std::move(*stored.text);
    m.DictionaryBehind = true;
  }
  return std::nullopt;
}

std::int16_t RowAfter(std::int16_t row, const DictionaryChange& change) {
  switch (change.kind) {
    case DictionaryChange::Kind::Appended:
      return row;
    case DictionaryChange::Kind::Removed:
      // With entry 5 removed, row 7 becomes 6, row 3 stays and row 5 gives 0; a row that is
      // already 0 stays 0.
      if (row == change.entry) return 0;
      return row > change.entry ? static_cast<std::int16_t>(row - 1) : row;
    // After a reload no old row number is carried over, whatever the row was.
    case DictionaryChange::Kind::Reloaded:
      return 0;
  }
  return 0;
}

}  // namespace core
